#pragma once
/// The voice service's result and event codes, and its connection states, each with a printable name.

#include <cstdint>
#include <string>

#include "base/TypeInfo.h"

namespace quillon::voice {

/// What a call returns and what a join result or room error carries; Ok (0) is success.
enum class VoiceError : int32_t {
  Ok = 0,
  NotInitialized = 1,   ///< the service was not initialised, or has been released
  InvalidArgument = 2,  ///< an empty room or user id, or a value out of range
  TokenInvalid = 3,     ///< the token was refused
  NotInRoom = 4,        ///< the call names a room the service is not in
  UserIdInUse = 5,      ///< another member of the room has that user id
};

/// What a room warning or an engine warning carries.
enum class VoiceWarning : int32_t {
  AlreadyInRoom = 1,       ///< a join of a room the service is already in; it stays in
  AlreadyInitialized = 2,  ///< Initialize on a service that is initialised; nothing changes
};

/// The service's link to the voice rooms.
enum class ConnectionState : int32_t {
  Disconnected = 0,
  Connecting = 1,
  Connected = 2,
  Reconnecting = 3,
  Reconnected = 4,
  Lost = 5,  ///< the link broke; the service has left every room
};

/// Why a member left a room.
enum class LeaveReason : int32_t {
  Quit = 0,     ///< it left or was released
  Dropped = 1,  ///< its connection was lost
};

/// Team rooms are small groups; world rooms are open to everyone in the game world.
enum class RoomType : int32_t {
  Team = 0,
  World = 1,
};

const TypeInfo& DescribeType(TypeTag<VoiceError>);
const TypeInfo& DescribeType(TypeTag<VoiceWarning>);
const TypeInfo& DescribeType(TypeTag<ConnectionState>);
const TypeInfo& DescribeType(TypeTag<LeaveReason>);
const TypeInfo& DescribeType(TypeTag<RoomType>);

/// The value's name ("TokenInvalid"), or its number for a value without one; what log lines print.
void AppendText(std::string& out, VoiceError value);
void AppendText(std::string& out, VoiceWarning value);
void AppendText(std::string& out, ConnectionState value);
void AppendText(std::string& out, LeaveReason value);
void AppendText(std::string& out, RoomType value);

}  // namespace quillon::voice
