#pragma once
/// A process-wide board of named messages: handlers register under a name, and a broadcast of the name
/// calls each of them with the message.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/Delegate.h"
#include "base/OrderedMap.h"
#include "base/Variant.h"
#include "core/singleton/Singleton.h"

namespace quillon::ArtTool {

/// The message names the art tools and the camera agree on.
namespace MessageHeads {
inline constexpr const char* GRIDLOD_STATUSRFRESH = "GridLod_StatusRefresh";
inline constexpr const char* GRIDLOD_STATUSCHANGED = "GridLod_StatusChanged";
inline constexpr const char* GRIDLOD_LOD_CHECK = "GridLod_Lod_Check";
inline constexpr const char* CAMERA_TARGETINIT = "Camera_TargetInit";
}  // namespace MessageHeads

/// A handler receives the message body: an array whose one element is the message.
using MessageHandler = Delegate<void(const std::vector<Variant>& body)>;

/// Any thread may register, remove and clear. A broadcast calls the handlers registered when it began,
/// outside the lock, so a handler may change the registrations; a handler's exception ends the broadcast
/// and reaches the broadcaster.
class MessageController final : public Singleton<MessageController> {
 public:
  static const TypeInfo& StaticType();

  /// Appends the handler under the name; the same handler may be registered twice.
  void Register(const std::string& name, MessageHandler handle);
  /// Removes the first registration of the handler under the name.
  void Remove(const std::string& name, const MessageHandler& handle);
  /// Empties the name's list; the name stays known.
  void ClearByName(const std::string& name);
  /// Forgets every name.
  void ClearAll();
  void Release() { ClearAll(); }
  /// Calls each handler of the name with its own one-element body holding `msg`.
  void Broadcast(const std::string& name, const Variant& msg);

  /// Whether a list exists for the name.
  bool IsKnown(const std::string& name) const;

 private:
  mutable std::mutex syncRoot_;
  OrderedMap<std::string, std::vector<MessageHandler>> msgDics_;
};

}  // namespace quillon::ArtTool
