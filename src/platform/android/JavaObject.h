#pragma once
/// An object of the Java side, reached by method and field name through its class.

#include <string>
#include <string_view>
#include <utility>

#include "platform/android/JavaClass.h"

namespace quillon::android {

/// Base of every object the bridge hands out. Subclasses are the Java side's own code; callers use
/// only Call and Get, as they would through the native interface. Reference counted, so a handle may
/// be dropped on any thread.
class JavaObject : public Extends<JavaObject, Object> {
 public:
  static const TypeInfo& StaticType();

  explicit JavaObject(Ref<JavaClass> javaClass);

  /// The class this object is an instance of.
  const Ref<JavaClass>& GetJavaClass() const noexcept { return class_; }
  std::string ToString() const override { return class_->Name(); }

  /// Calls a method by name with typed arguments; R is the Java result type asked for.
  template <class R = void, class... A>
  R Call(std::string_view method, A&&... arguments) {
    return class_->Call<R>(this, method, std::forward<A>(arguments)...);
  }

  /// Reads a field by name; F is its Java type.
  template <class F>
  F Get(std::string_view field) const {
    return FromJava<F>(class_->ReadField(*this, field, JavaTypeOf<F>()));
  }

 private:
  Ref<JavaClass> class_;
};

}  // namespace quillon::android
