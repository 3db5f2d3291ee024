/*
 * Builds the runtime type once, on first use, and refuses a null class so that class_ can be
 * dereferenced unchecked elsewhere.
 */
#include "platform/android/JavaObject.h"

namespace quillon::android {

const TypeInfo& JavaObject::StaticType() {
  static const TypeInfo type = ClassBuilder<JavaObject, Object>("Android.JavaObject").Build();
  return type;
}

JavaObject::JavaObject(Ref<JavaClass> javaClass) : class_(std::move(javaClass)) {
  if (!class_) throw ArgumentError("a Java object needs its class");
}

}  // namespace quillon::android
