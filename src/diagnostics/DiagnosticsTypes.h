#pragma once
/// Registers the developer views and tools that scenes and templates may name.

namespace quillon {

void RegisterDiagnosticsTypes();

}  // namespace quillon
