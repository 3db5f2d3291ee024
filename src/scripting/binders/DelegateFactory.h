#pragma once
/// Delegate factories: per binder group, the delegate types whose converters it puts into the shared
/// delegate dictionary and whose constructors it offers in module System.

#include <string>

#include "platform/lua/Binder.h"
#include "platform/lua/LuaDelegate.h"

namespace quillon {

/// The delegate types of one group, in registration order: `DelegateTypes<void(int32_t), ...>`.
template <class... Signatures>
struct DelegateTypes {
  /// For each type, in order: the creator into the dictionary, which serves as the type's converter,
  /// with the type's check and push hooks.
  static void Register() {
    (lua::DelegateDictionary::Set(lua::LuaDelegateEvent<Signatures>::StaticType(),
                                  lua::DelegateConversions<Signatures>::Hooks()),
     ...);
  }
  /// Adds each type's constructor to the current module (System), named by the delegate naming rule.
  static void AddConstructors(lua::Binder& binder) {
    (binder.AddModuleFunction(lua::DelegateNaming<Signatures>::Name(), &lua::DelegateConstructor<Signatures>),
     ...);
  }
};

}  // namespace quillon
