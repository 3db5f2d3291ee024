/*
 * Resolves calls and field reads made by name against the tables a class was built with. A call
 * passes the thread check, then the search, then runs the stored function, which unpacks the
 * arguments and calls the C++ member. The tables do not change after construction, so lookups take
 * no lock and pointers into them stay valid.
 */
#include "platform/android/JavaClass.h"

#include <algorithm>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaRuntime.h"

namespace quillon::android {

namespace {

// Formats the signature for the error text, result type first: "R name(A, B)".
std::string Signature(std::string_view method, std::span<const JavaValue> arguments, JavaType result) {
  std::string text(JavaTypeName(result));
  text += ' ';
  text += method;
  text += '(';
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += ", ";
    text += JavaTypeName(arguments[i].Type());
  }
  return text + ')';
}

bool SameParameters(const JavaMethod& method, std::span<const JavaValue> arguments) {
  // Given both end iterators, equal also compares the lengths, so a wrong argument count is a
  // mismatch and not an overrun. Types must be identical: an int does not match a float parameter.
  return std::equal(
      method.parameters.begin(), method.parameters.end(), arguments.begin(), arguments.end(),
      [](JavaType parameter, const JavaValue& argument) { return parameter == argument.Type(); });
}

}  // namespace

const TypeInfo& JavaClass::StaticType() {
  static const TypeInfo type = ClassBuilder<JavaClass, Object>("Android.JavaClass").Build();
  return type;
}

JavaClass::JavaClass(std::string name, std::vector<JavaMethod> methods, std::vector<JavaField> fields)
    : name_(std::move(name)), methods_(std::move(methods)), fields_(std::move(fields)) {}

JavaValue JavaClass::Invoke(JavaObject* self, std::string_view method, std::span<const JavaValue> arguments,
                            JavaType result) const {
  JavaRuntime::CheckAttached(method);
  // A null `self` searches static methods only, and an object instance methods only, so a static
  // method called through an object is not found.
  const JavaMethod* found = FindMethod(method, arguments, result, self == nullptr);
  if (found == nullptr) {
    throw JavaError("java.lang.NoSuchMethodError", std::string(self ? "" : "static ") +
                                                       Signature(method, arguments, result) + " in " + name_);
  }
  return found->invoke(self, arguments);
}

JavaValue JavaClass::ReadField(const JavaObject& self, std::string_view field, JavaType type) const {
  JavaRuntime::CheckAttached(field);
  for (const JavaField& candidate : fields_) {
    // A field of the right name but another type is passed over and ends in the same error as an
    // absent one.
    if (candidate.name == field && candidate.type == type) return candidate.read(self);
  }
  throw JavaError("java.lang.NoSuchFieldError",
                  std::string(JavaTypeName(type)) + ' ' + std::string(field) + " in " + name_);
}

const JavaMethod* JavaClass::FindMethod(std::string_view method, std::span<const JavaValue> arguments,
                                        JavaType result, bool isStatic) const {
  // The first match in the order of registration wins, so a later method with the same name, kind
  // and signature would not be reached.
  for (const JavaMethod& candidate : methods_) {
    if (candidate.name == method && candidate.isStatic == isStatic && candidate.result == result &&
        SameParameters(candidate, arguments)) {
      return &candidate;
    }
  }
  return nullptr;
}

}  // namespace quillon::android
