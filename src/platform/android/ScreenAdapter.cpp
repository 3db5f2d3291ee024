#include "platform/android/ScreenAdapter.h"

namespace quillon::android {

const TypeInfo& ScreenAdapter::StaticType() {
  static const TypeInfo type = ClassBuilder<ScreenAdapter, JavaObject>("Android.ScreenAdapter").Build();
  return type;
}

Ref<JavaClass> ScreenAdapter::DescribeClass() {
  static const Ref<JavaClass> javaClass = JavaClassBuilder<ScreenAdapter>("com.vendrel.game.ScreenAdapter")
                                              .Method("isNotchScreen", &ScreenAdapter::IsNotchScreen)
                                              .Method("isHideNotch", &ScreenAdapter::IsHideNotch)
                                              .Method("getNotchSize", &ScreenAdapter::GetNotchSize)
                                              .Build();
  return javaClass;
}

ScreenAdapter::ScreenAdapter() : Extends(DescribeClass()) {}

bool ScreenAdapter::IsNotchScreen() const {
  std::lock_guard lock(mutex_);
  return notch_;
}

bool ScreenAdapter::IsHideNotch() const {
  std::lock_guard lock(mutex_);
  return hidden_;
}

JavaValue::Ints ScreenAdapter::GetNotchSize() const {
  std::lock_guard lock(mutex_);
  return size_;
}

void ScreenAdapter::SetNotch(bool notch, bool hidden, JavaValue::Ints size) {
  std::lock_guard lock(mutex_);
  notch_ = notch;
  hidden_ = hidden;
  size_ = std::move(size);
}

}  // namespace quillon::android
