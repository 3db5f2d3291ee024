#pragma once
/// Message objects by header kind, from process-wide pools that any thread may take from and give back
/// to. A pooled object comes back cleared but with its old serial and cmd, which every creator sets.

#include <cstdint>

#include "base/Ref.h"
#include "net/message/AbstractMessage.h"

namespace quillon::MessageFactory {

/// A keep-alive for kind 1, a generic message for kind 16, null for any other kind.
Ref<AbstractMessage> Create(int16_t header);
/// Clears the message and gives it back to its pool; the caller must not use it afterwards. Null is
/// ignored.
void Release(Ref<AbstractMessage> message);

}  // namespace quillon::MessageFactory
