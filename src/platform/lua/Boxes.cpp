#include "platform/lua/Boxes.h"

#include <lua.hpp>

#include <cstring>

#include "platform/lua/StateBindings.h"

namespace quillon::lua {

namespace {

inline constexpr uint64_t kBoxMagic = 0x51'4c'42'6f'78'65'64'21ULL;

// Lua aligns userdata to 8 bytes; a 16-byte header keeps the value after it at that alignment.
struct BoxHeader {
  uint64_t magic;
  const BoxTag* tag;
};
static_assert(sizeof(BoxHeader) == 16);

BoxHeader* HeaderAt(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) < sizeof(BoxHeader)) return nullptr;
  auto* header = static_cast<BoxHeader*>(lua_touserdata(L, index));
  if (header->magic != kBoxMagic) return nullptr;
  if (lua_rawlen(L, index) != sizeof(BoxHeader) + header->tag->size) return nullptr;
  return header;
}

int BoxGc(lua_State* L) {
  if (BoxHeader* header = HeaderAt(L, 1)) header->tag->destroy(header + 1);
  return 0;
}

int BoxToString(lua_State* L) {
  BoxHeader* header = HeaderAt(L, 1);
  if (header == nullptr || header->tag->text == nullptr) {
    lua_pushfstring(L, "%s: %p", luaL_typename(L, 1), lua_topointer(L, 1));
    return 1;
  }
  std::string text = header->tag->text(header + 1);
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

// Lua asks only for two distinct userdata with this metamethod; boxes of one type compare by value when
// the structure defines equality, else by identity.
int BoxEquals(lua_State* L) {
  BoxHeader* a = HeaderAt(L, 1);
  BoxHeader* b = HeaderAt(L, 2);
  bool equal = a != nullptr && b != nullptr && a->tag == b->tag && a->tag->equals != nullptr &&
               a->tag->equals(a + 1, b + 1);
  lua_pushboolean(L, equal ? 1 : 0);
  return 1;
}

}  // namespace

void SetBoxMetamethods(lua_State* L) {
  lua_pushcfunction(L, &BoxGc);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, &BoxToString);
  lua_setfield(L, -2, "__tostring");
  lua_pushcfunction(L, &BoxEquals);
  lua_setfield(L, -2, "__eq");
}

void PushBoxCopy(lua_State* L, const BoxTag& tag, const void* value) {
  StateBindings& bindings = BindingsOf(L);
  auto* header = static_cast<BoxHeader*>(lua_newuserdata(L, sizeof(BoxHeader) + tag.size));
  header->magic = 0;  // not a box until the copy is made, so a failed copy is never destroyed
  header->tag = &tag;
  tag.copy(header + 1, value);
  header->magic = kBoxMagic;
  auto found = bindings.boxMetatables.find(tag.type);
  if (found == bindings.boxMetatables.end()) {
    lua_newtable(L);
    SetBoxMetamethods(L);
    lua_pushvalue(L, -1);
    found = bindings.boxMetatables.emplace(tag.type, luaL_ref(L, LUA_REGISTRYINDEX)).first;
  } else {
    lua_rawgeti(L, LUA_REGISTRYINDEX, found->second);
  }
  lua_setmetatable(L, -2);
}

void* BoxAt(lua_State* L, int index, const BoxTag& tag) {
  BoxHeader* header = HeaderAt(L, index);
  if (header == nullptr || *header->tag->type != *tag.type) return nullptr;
  return header + 1;
}

}  // namespace quillon::lua
