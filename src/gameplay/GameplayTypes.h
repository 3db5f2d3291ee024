#pragma once

namespace quillon {

/// Adds the gameplay components and their enums to the type registry under their names
/// ("BulletAction", "FixedTransform", ...), so that scenes and templates can carry them. Safe to call more
/// than once. Main thread, at start-up.
void RegisterGameplayTypes();

}  // namespace quillon
