/*
 * Feeds the descriptions of the voice codes and states to the type registry one by one, then
 * registers the driver class.
 */
#include "platform/voice/VoiceTypes.h"

#include "platform/voice/VoiceCodes.h"
#include "platform/voice/VoiceDriver.h"

namespace quillon::voice {

void RegisterVoiceTypes() {
  for (const TypeInfo* type : {&TypeOf<VoiceError>(), &TypeOf<VoiceWarning>(), &TypeOf<ConnectionState>(),
                               &TypeOf<LeaveReason>(), &TypeOf<RoomType>()}) {
    TypeRegistry::Add(*type);
  }
  TypeRegistry::Register<VoiceDriver>();
}

}  // namespace quillon::voice
