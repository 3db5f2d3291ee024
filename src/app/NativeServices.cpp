#include "app/NativeServices.h"

#include "platform/corvane/KeyedArchive.h"
#include "platform/corvane/LuaScripts.h"
#include "platform/corvane/ServiceKeys.h"
#include "platform/corvane/ServiceLog.h"
#include "platform/lua/Stack.h"

namespace quillon::NativeServices {

namespace {

/// The text of keyed data archives, the locale data's and those the scripts mount.
constexpr std::string_view kDataArchiveText = "CVM";

corvane::LogFile& DefaultLogFile() { return corvane::ServiceLog::Instance().DefaultFile(); }

/// The log handler's stream over the library's default log file. The file ignores every call once
/// closed, so lines written during quit after FiniLibrary are dropped rather than written to a closed file.
class NativeLogStream final : public ILogStream {
 public:
  void WriteLine(std::string_view content) noexcept override {
    DefaultLogFile().WriteLine({reinterpret_cast<const uint8_t*>(content.data()), content.size()});
  }
  void Flush() override { DefaultLogFile().Flush(); }
  int64_t Tell() override { return DefaultLogFile().Tell(); }
  void Close() override { DefaultLogFile().Close(); }
};

}  // namespace

void InitLibrary() { corvane::ServiceLog::Instance().SetToFile(true); }

Ref<ILogStream> CreateLogStream(const std::string& path) {
  DefaultLogFile().Configure({.scramble = true, .compress = true, .key = corvane::ServiceKeys::LogKey()});
  DefaultLogFile().Open(path);
  return MakeRef<NativeLogStream>();
}

void FiniLibrary() { DefaultLogFile().Close(); }

void OpenLuaFunctions(lua_State* L) { corvane::OpenCvlua(L); }

int MountArchive(lua_State* L) {
  const std::string path = lua::CheckString(L, 1);
  std::shared_ptr<const corvane::KeyedArchive> archive =
      corvane::KeyedArchive::OpenFile(path, kDataArchiveText, corvane::ServiceKeys::ArchiveKey());
  if (!archive) {
    lua::PushNil(L);
    return 1;
  }
  corvane::PushArchiveLoader(L, std::move(archive), true);
  return 1;
}

std::optional<std::string> LoadLuaFile(lua_State* L, const std::string& name) {
  const corvane::ScriptLoader* loader = corvane::StateScriptLoader(L);
  if (loader == nullptr) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = loader->Find(name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace quillon::NativeServices
