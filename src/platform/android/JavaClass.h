#pragma once
/// A class of the Java side: its methods and fields by name, and the calls made into it.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/TypeInfo.h"
#include "platform/android/JavaError.h"
#include "platform/android/JavaValue.h"

namespace quillon::android {

class JavaObject;

/// One method: a name, a signature, and the code behind it. `self` is null for a static method.
struct JavaMethod {
  std::string name;
  std::vector<JavaType> parameters;
  JavaType result = JavaType::Void;
  bool isStatic = false;
  std::function<JavaValue(JavaObject* self, std::span<const JavaValue> arguments)> invoke;
};

/// One field, read through its owner's accessor; the bridge's callers only read fields.
struct JavaField {
  std::string name;
  JavaType type = JavaType::Void;
  std::function<JavaValue(const JavaObject& self)> read;
};

/// Methods are found by name and by the Java types of the arguments (overloads are told apart that way),
/// and the result type the caller asks for must be the method's, as a method id names its whole
/// signature. A missing one throws JavaError "java.lang.NoSuchMethodError" with the signature asked for.
/// Immutable once built, so any attached thread may call through it.
class JavaClass : public Extends<JavaClass, Object> {
 public:
  static const TypeInfo& StaticType();

  JavaClass(std::string name, std::vector<JavaMethod> methods, std::vector<JavaField> fields);

  /// The fully qualified name, dotted: "com.vendrel.game.Quillon".
  const std::string& Name() const noexcept { return name_; }
  std::string ToString() const override { return "class " + name_; }

  /// Calls a static method; R is the result type (void, bool, int32_t, std::optional<std::string>...).
  template <class R = void, class... A>
  R CallStatic(std::string_view method, A&&... arguments) const {
    return Call<R>(nullptr, method, std::forward<A>(arguments)...);
  }

  /// Calls a method on `self` (null: a static one) with typed arguments.
  template <class R, class... A>
  R Call(JavaObject* self, std::string_view method, A&&... arguments) const {
    const std::array<JavaValue, sizeof...(A)> values{ToJava(std::forward<A>(arguments))...};
    JavaValue result = Invoke(self, method, values, JavaTypeOf<R>());
    if constexpr (!std::is_void_v<R>) return FromJava<R>(result);
  }

  /// The untyped call behind Call: checks the calling thread, finds the method, runs it.
  JavaValue Invoke(JavaObject* self, std::string_view method, std::span<const JavaValue> arguments,
                   JavaType result) const;
  /// Reads a field of `self`, which must have the given type.
  JavaValue ReadField(const JavaObject& self, std::string_view field, JavaType type) const;

 private:
  const JavaMethod* FindMethod(std::string_view method, std::span<const JavaValue> arguments, JavaType result,
                               bool isStatic) const;

  std::string name_;
  std::vector<JavaMethod> methods_;
  std::vector<JavaField> fields_;
};

/// Describes the Java class that C++ class T implements, one line a method or field:
///
///     JavaClassBuilder<NetworkTool>("com.vendrel.game.NetworkTool")
///         .Method("getNetworkType", &NetworkTool::GetNetworkType)
///         .Build();
///
/// Parameter and result types come from the member pointers.
template <class T>
class JavaClassBuilder {
 public:
  explicit JavaClassBuilder(std::string name) : name_(std::move(name)) {}

  template <class R, class C, class... A>
  JavaClassBuilder& Method(std::string name, R (C::*method)(A...)) {
    auto body = [method](JavaObject* self, auto&&... a) { return (Self(self).*method)(std::move(a)...); };
    return Add<R, A...>(std::move(name), false, body);
  }
  template <class R, class C, class... A>
  JavaClassBuilder& Method(std::string name, R (C::*method)(A...) const) {
    auto body = [method](JavaObject* self, auto&&... a) { return (Self(self).*method)(std::move(a)...); };
    return Add<R, A...>(std::move(name), false, body);
  }
  template <class R, class... A>
  JavaClassBuilder& StaticMethod(std::string name, R (*function)(A...)) {
    auto body = [function](JavaObject*, auto&&... a) { return function(std::move(a)...); };
    return Add<R, A...>(std::move(name), true, body);
  }
  /// A field, read through a const accessor of T.
  template <class F, class C>
  JavaClassBuilder& Field(std::string name, F (C::*getter)() const) {
    fields_.push_back(JavaField{std::move(name), JavaTypeOf<F>(), [getter](const JavaObject& self) {
                                  return ToJava((Self(const_cast<JavaObject*>(&self)).*getter)());
                                }});
    return *this;
  }

  Ref<JavaClass> Build() {
    return MakeRef<JavaClass>(std::move(name_), std::move(methods_), std::move(fields_));
  }

 private:
  static T& Self(JavaObject* object) {
    T* self = dynamic_cast<T*>(object);
    if (self == nullptr) throw JavaError("java.lang.NullPointerException", "no instance for the method");
    return *self;
  }

  template <class R, class... A, class Body>
  JavaClassBuilder& Add(std::string name, bool isStatic, Body body) {
    methods_.push_back(JavaMethod{std::move(name),
                                  {JavaTypeOf<A>()...},
                                  JavaTypeOf<R>(),
                                  isStatic,
                                  [body](JavaObject* self, std::span<const JavaValue> arguments) {
                                    return Run<R, A...>(body, self, arguments,
                                                        std::index_sequence_for<A...>{});
                                  }});
    return *this;
  }

  template <class R, class... A, class Body, size_t... I>
  static JavaValue Run(const Body& body, JavaObject* self, std::span<const JavaValue> arguments,
                       std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      body(self, FromJava<detail::JavaArgument<A>>(arguments[I])...);
      return JavaValue();
    } else {
      return ToJava(body(self, FromJava<detail::JavaArgument<A>>(arguments[I])...));
    }
  }

  std::string name_;
  std::vector<JavaMethod> methods_;
  std::vector<JavaField> fields_;
};

}  // namespace quillon::android
