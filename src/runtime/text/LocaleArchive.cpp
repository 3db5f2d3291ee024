#include "runtime/text/LocaleArchive.h"

#include <map>

#include "base/Unicode.h"
#include "content/files/KeyedArchiveFile.h"
#include "platform/corvane/KeyedArchive.h"
#include "platform/corvane/ServiceKeys.h"
#include "platform/engine/log/Debug.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"

namespace quillon {

namespace {

/// The archives open now, by opening number; what a script's loader reads through. Never destroyed: the
/// launch dictionary's archive closes from a static destructor at exit, which may run after this
/// map's would have.
std::map<int64_t, std::shared_ptr<const corvane::KeyedArchive>>& OpenArchives() {
  static auto* archives = new std::map<int64_t, std::shared_ptr<const corvane::KeyedArchive>>();
  return *archives;
}

int64_t NextOpening() {
  static int64_t last = 0;
  return ++last;
}

/// read(opening, name): the entry's bytes, nil when missing; a Lua error once that opening is closed.
int ReadEntry(lua_State* L) {
  const int64_t opening = lua::CheckInteger(L, 1);
  const std::string name = lua::CheckString(L, 2);
  auto found = OpenArchives().find(opening);
  if (found == OpenArchives().end()) lua::RaiseError(L, "the locale data archive is closed", true);
  std::optional<std::vector<uint8_t>> bytes = found->second->Find(name);
  if (!bytes) {
    lua::PushNil(L);
  } else {
    lua::PushString(L, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  }
  return 1;
}

/// Binds a loader to its opening, so that it needs no native state of its own.
constexpr std::string_view kLoaderChunk =
    "local read, opening = ...\n"
    "return function(name) return read(opening, name) end\n";

}  // namespace

std::unique_ptr<LocaleArchive> LocaleArchive::Open(const std::string& path) {
  std::shared_ptr<const corvane::KeyedArchive> archive =
      corvane::KeyedArchive::OpenFile(path, kContentArchiveText, corvane::ServiceKeys::ArchiveKey());
  if (!archive) return nullptr;
  return std::unique_ptr<LocaleArchive>(new LocaleArchive(std::move(archive), NextOpening()));
}

LocaleArchive::LocaleArchive(std::shared_ptr<const corvane::KeyedArchive> archive, int64_t opening)
    : archive_(std::move(archive)), opening_(opening) {
  OpenArchives()[opening_] = archive_;
}

LocaleArchive::~LocaleArchive() { Close(); }

void LocaleArchive::Close() {
  if (!archive_) return;
  OpenArchives().erase(opening_);
  archive_.reset();
}

NullableString LocaleArchive::LoadText(const std::string& entry) const {
  if (!archive_) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = archive_->Find(entry);
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  if (!IsValidUtf8(text)) {
    engine::Debug::LogError("Failed decode bytes as text: " + entry + " is not UTF-8");
    return std::nullopt;
  }
  return text;
}

void LocaleArchive::Push(lua_State* L) const {
  const int top = lua::Top(L);
  lua::PushFunction(L, &ReadEntry);
  Ref<lua::LuaFunction> read = lua::LuaFunction::At(L, -1);
  lua::SetTop(L, top);
  Ref<lua::LuaFunction> binder = lua::State::From(L).Load(kLoaderChunk, "=locale loader");
  Ref<lua::LuaFunction> loader = binder->Call<Ref<lua::LuaFunction>>(read, opening_);
  loader->PushOnto(L);
}

}  // namespace quillon
