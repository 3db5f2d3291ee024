#pragma once
/// The seam between a client's messages and the scripts: a script table becomes a message to send, and a
/// received message goes first to an in-process hook (the remote debug agent installs one) and then to
/// the scripts' message callback as a new table. Main thread.

#include "base/Delegate.h"
#include "base/Ref.h"
#include "net/FrameFormat.h"
#include "net/message/AbstractMessage.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

class MessageBridge final : public Extends<MessageBridge, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The message a script table {header, cmd, counter, message} describes: fields that are absent or
  /// not numbers read as 0, integers are taken whole (a float without its fraction), header 0 means 16,
  /// cmd and counter keep their low 16 bits, and a string (or number) "message" is copied as the payload.
  /// Throws ArgumentError for a header kind without a class.
  static Ref<AbstractMessage> WriteMessage(const lua::TableArg& table);
  /// The frame header of such a table, as WriteMessage reads it; throws as it does.
  static BodyHeader ReadHeader(const lua::TableArg& table);
  /// The message of a table whose header was read with ReadHeader.
  static Ref<AbstractMessage> WriteMessage(const lua::TableArg& table, const BodyHeader& header);

  /// Offers the message to the hook, then, unless the hook took it, calls the script callback with
  /// {cmd, counter, message} and the class's own fields. Messages of cmd 0 reach neither. A failure in
  /// either is reported under "Netwrok dispatch message error". The caller releases the message after.
  void HandleMessage(AbstractMessage& message);

  bool showDetailLog = false;
  /// The scripts' callback; it may replace itself while it runs.
  Ref<lua::LuaFunction> onMessageCallback;
  /// The in-process hook: true when it consumed the message, which it must not keep.
  Delegate<bool(AbstractMessage&)> onReceiveMessage;

 private:
  bool OfferToHook(AbstractMessage& message);
  void CallScript(const Ref<lua::LuaFunction>& callback, AbstractMessage& message);
};

}  // namespace quillon
