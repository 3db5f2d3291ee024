/*
 * Gives the voice enums their printable names and writes them into text. Each DescribeType
 * overload lists one enum's values by name, and the AppendText overloads all go through
 * AppendName, which looks the value up in that list. A value added to an enum needs an entry here
 * too, or its text is just a number.
 */
#include "platform/voice/VoiceCodes.h"

#include "base/Text.h"

namespace quillon::voice {

namespace {
// Shared by the AppendText overloads; it appends to what the string already holds. VoiceWarning 1
// gives "AlreadyInRoom", while 0, which that enum does not name, gives "0".
template <class E>
void AppendName(std::string& out, E value) {
  const auto number = static_cast<int64_t>(value);
  if (const std::string* name = TypeOf<E>().EnumName(number)) {
    out += *name;
  } else {
    // The qualification is needed: the overloads of this namespace hide the outer AppendText, and
    // none of them accepts an int64_t.
    quillon::AppendText(out, number);
  }
}
}  // namespace

// The description is built on the first call and kept for the life of the process, so the returned
// reference stays valid. The other overloads work the same way.
const TypeInfo& DescribeType(TypeTag<VoiceError>) {
  static const TypeInfo type = EnumBuilder<VoiceError>("Voice.VoiceError")
                                   .Value("Ok", VoiceError::Ok)
                                   .Value("NotInitialized", VoiceError::NotInitialized)
                                   .Value("InvalidArgument", VoiceError::InvalidArgument)
                                   .Value("TokenInvalid", VoiceError::TokenInvalid)
                                   .Value("NotInRoom", VoiceError::NotInRoom)
                                   .Value("UserIdInUse", VoiceError::UserIdInUse)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<VoiceWarning>) {
  static const TypeInfo type = EnumBuilder<VoiceWarning>("Voice.VoiceWarning")
                                   .Value("AlreadyInRoom", VoiceWarning::AlreadyInRoom)
                                   .Value("AlreadyInitialized", VoiceWarning::AlreadyInitialized)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<ConnectionState>) {
  static const TypeInfo type = EnumBuilder<ConnectionState>("Voice.ConnectionState")
                                   .Value("Disconnected", ConnectionState::Disconnected)
                                   .Value("Connecting", ConnectionState::Connecting)
                                   .Value("Connected", ConnectionState::Connected)
                                   .Value("Reconnecting", ConnectionState::Reconnecting)
                                   .Value("Reconnected", ConnectionState::Reconnected)
                                   .Value("Lost", ConnectionState::Lost)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<LeaveReason>) {
  static const TypeInfo type = EnumBuilder<LeaveReason>("Voice.LeaveReason")
                                   .Value("Quit", LeaveReason::Quit)
                                   .Value("Dropped", LeaveReason::Dropped)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<RoomType>) {
  static const TypeInfo type = EnumBuilder<RoomType>("Voice.RoomType")
                                   .Value("Team", RoomType::Team)
                                   .Value("World", RoomType::World)
                                   .Build();
  return type;
}

// These stay separate overloads rather than one public template, so only the listed enums are
// accepted.
void AppendText(std::string& out, VoiceError value) { AppendName(out, value); }
void AppendText(std::string& out, VoiceWarning value) { AppendName(out, value); }
void AppendText(std::string& out, ConnectionState value) { AppendName(out, value); }
void AppendText(std::string& out, LeaveReason value) { AppendName(out, value); }
void AppendText(std::string& out, RoomType value) { AppendName(out, value); }

}  // namespace quillon::voice
