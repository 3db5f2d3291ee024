#pragma once
/// The asset type a file extension stands for, which bundle loads use when the caller names none. Main
/// thread.

#include <string>
#include <string_view>

#include "base/TypeInfo.h"

namespace quillon::AssetTypes {

/// The type for an extension with its dot (exact, case-sensitive), or null. Types the engine has not
/// registered yet (a sprite type, say) read as null until it does.
const TypeInfo* FindTypeByExt(std::string_view ext);
/// Adds or replaces an extension's type.
void RegisterType(std::string_view ext, const TypeInfo& type);
/// The extension of the path's last segment with its dot, or "".
std::string ExtensionOf(std::string_view path);

}  // namespace quillon::AssetTypes

namespace quillon {
using AssetTypes::ExtensionOf;
}
