#pragma once

#include <mutex>

#include "platform/android/JavaObject.h"

namespace quillon::android {

/// The Java side's screen adapter: whether the screen has a notch, whether the device hides it, and its
/// size in pixels as {width, height}. A desktop screen has none; tests set one. Thread-safe.
class ScreenAdapter : public Extends<ScreenAdapter, JavaObject> {
 public:
  static const TypeInfo& StaticType();
  static Ref<JavaClass> DescribeClass();

  ScreenAdapter();

  bool IsNotchScreen() const;
  bool IsHideNotch() const;
  JavaValue::Ints GetNotchSize() const;

  /// The notch a test or the desktop player describes. `size` is returned as it is given, so that a
  /// caller's handling of a short array can be tried.
  void SetNotch(bool notch, bool hidden, JavaValue::Ints size);

 private:
  mutable std::mutex mutex_;
  bool notch_ = false;
  bool hidden_ = false;
  JavaValue::Ints size_{0, 0};
};

}  // namespace quillon::android
