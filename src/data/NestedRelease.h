#pragma once
/// Dropping references to containers that hold containers, with a bounded stack at any depth.

#include "base/Ref.h"

namespace quillon {

/// Drops `container`. When that destroys it and its destructor drops nested containers through this call
/// in turn, the drops past a fixed depth wait for the outermost call, which makes them in a loop: a tree
/// of any depth (code can build one far deeper than any reader accepts) is released without a stack frame
/// a level. Per thread; safe while a thread ends or the process exits.
void ReleaseNested(Ref<Object> container) noexcept;

}  // namespace quillon
