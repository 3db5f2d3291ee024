/*
 * Converts small values between a flat array of doubles and Lua tables with named fields, and
 * supplies the Lua classes that give those tables operators and helpers. The classes come from one
 * embedded chunk, run the first time a state needs a form's metatable, and the state's bindings
 * keep registry references to them. Pushing fills a table from the array and attaches the class;
 * reading goes by field names and does not ask for the class. The enum, the shape table and the
 * order of classes in the chunk must agree, because one index selects from all three.
 */
#include "platform/lua/ValueForms.h"

#include <lua.hpp>

#include "platform/lua/StateBindings.h"

namespace quillon::lua {

namespace {

// The forms' classes, in FormKind order. Each class is also the metatable of its values, so arithmetic
// and helpers run in Lua without a call into the host.
constexpr const char* kFormsCode = R"lua(
local sqrt, abs, min, max = math.sqrt, math.abs, math.min, math.max
local forms = {}

local function class(name, statics)
  local c = {}
  c.__index = c
  c.__name = name
  setmetatable(c, {__index = function(_, key)
    local make = statics and statics[key]
    if make then return make() end
    error("no member '" .. tostring(key) .. "' in " .. name, 2)
  end})
  forms[#forms + 1] = c
  return c
end

local Vector2
Vector2 = class("Vector2", {
  zero = function() return Vector2.New(0, 0) end, one = function() return Vector2.New(1, 1) end,
  up = function() return Vector2.New(0, 1) end, right = function() return Vector2.New(1, 0) end })
function Vector2.New(x, y) return setmetatable({x = x or 0, y = y or 0}, Vector2) end
function Vector2.__add(a, b) return Vector2.New(a.x + b.x, a.y + b.y) end
function Vector2.__sub(a, b) return Vector2.New(a.x - b.x, a.y - b.y) end
function Vector2.__mul(a, b)
  if type(a) == "number" then return Vector2.New(a * b.x, a * b.y) end
  return Vector2.New(a.x * b, a.y * b)
end
function Vector2.__div(a, d) return Vector2.New(a.x / d, a.y / d) end
function Vector2.__unm(a) return Vector2.New(-a.x, -a.y) end
function Vector2.__eq(a, b) return a.x == b.x and a.y == b.y end
function Vector2.__tostring(a) return string.format("(%.2f, %.2f)", a.x, a.y) end
function Vector2:Magnitude() return sqrt(self.x * self.x + self.y * self.y) end
function Vector2.Dot(a, b) return a.x * b.x + a.y * b.y end
function Vector2.Distance(a, b) return (a - b):Magnitude() end

local Vector3
Vector3 = class("Vector3", {
  zero = function() return Vector3.New(0, 0, 0) end, one = function() return Vector3.New(1, 1, 1) end,
  up = function() return Vector3.New(0, 1, 0) end, down = function() return Vector3.New(0, -1, 0) end,
  right = function() return Vector3.New(1, 0, 0) end, left = function() return Vector3.New(-1, 0, 0) end,
  forward = function() return Vector3.New(0, 0, 1) end, back = function() return Vector3.New(0, 0, -1) end })
function Vector3.New(x, y, z) return setmetatable({x = x or 0, y = y or 0, z = z or 0}, Vector3) end
function Vector3.__add(a, b) return Vector3.New(a.x + b.x, a.y + b.y, a.z + b.z) end
function Vector3.__sub(a, b) return Vector3.New(a.x - b.x, a.y - b.y, a.z - b.z) end
function Vector3.__mul(a, b)
  if type(a) == "number" then return Vector3.New(a * b.x, a * b.y, a * b.z) end
  return Vector3.New(a.x * b, a.y * b, a.z * b)
end
function Vector3.__div(a, d) return Vector3.New(a.x / d, a.y / d, a.z / d) end
function Vector3.__unm(a) return Vector3.New(-a.x, -a.y, -a.z) end
function Vector3.__eq(a, b) return a.x == b.x and a.y == b.y and a.z == b.z end
function Vector3.__tostring(a) return string.format("(%.2f, %.2f, %.2f)", a.x, a.y, a.z) end
function Vector3:Magnitude() return sqrt(self.x * self.x + self.y * self.y + self.z * self.z) end
function Vector3:SqrMagnitude() return self.x * self.x + self.y * self.y + self.z * self.z end
function Vector3:Normalize()
  local m = self:Magnitude()
  if m > 1e-5 then return self / m end
  return Vector3.New(0, 0, 0)
end
function Vector3.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end
function Vector3.Cross(a, b)
  return Vector3.New(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x)
end
function Vector3.Distance(a, b) return (a - b):Magnitude() end
function Vector3.Lerp(a, b, t)
  t = min(max(t, 0), 1)
  return Vector3.New(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t)
end

local Vector4
Vector4 = class("Vector4", { zero = function() return Vector4.New(0, 0, 0, 0) end })
function Vector4.New(x, y, z, w) return setmetatable({x = x or 0, y = y or 0, z = z or 0, w = w or 0}, Vector4) end
function Vector4.__eq(a, b) return a.x == b.x and a.y == b.y and a.z == b.z and a.w == b.w end
function Vector4.__tostring(a) return string.format("(%.2f, %.2f, %.2f, %.2f)", a.x, a.y, a.z, a.w) end

local Color
Color = class("Color", {
  white = function() return Color.New(1, 1, 1, 1) end, black = function() return Color.New(0, 0, 0, 1) end,
  clear = function() return Color.New(0, 0, 0, 0) end, red = function() return Color.New(1, 0, 0, 1) end,
  green = function() return Color.New(0, 1, 0, 1) end, blue = function() return Color.New(0, 0, 1, 1) end })
function Color.New(r, g, b, a) return setmetatable({r = r or 0, g = g or 0, b = b or 0, a = a or 1}, Color) end
function Color.__eq(x, y) return x.r == y.r and x.g == y.g and x.b == y.b and x.a == y.a end
function Color.__tostring(c) return string.format("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a) end

local Quaternion
Quaternion = class("Quaternion", { identity = function() return Quaternion.New(0, 0, 0, 1) end })
function Quaternion.New(x, y, z, w) return setmetatable({x = x or 0, y = y or 0, z = z or 0, w = w or 1}, Quaternion) end
function Quaternion.__mul(a, b)
  return Quaternion.New(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
end
function Quaternion.__eq(a, b) return a.x == b.x and a.y == b.y and a.z == b.z and a.w == b.w end
function Quaternion.__tostring(q) return string.format("(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w) end

local Bounds = class("Bounds")
function Bounds.New(center, size)
  center = center or Vector3.New()
  size = size or Vector3.New()
  return setmetatable({center = Vector3.New(center.x, center.y, center.z),
                       extents = Vector3.New(size.x / 2, size.y / 2, size.z / 2)}, Bounds)
end
function Bounds:Contains(p)
  local c, e = self.center, self.extents
  return abs(p.x - c.x) <= e.x and abs(p.y - c.y) <= e.y and abs(p.z - c.z) <= e.z
end
function Bounds.__tostring(b) return "Center: " .. tostring(b.center) .. ", Extents: " .. tostring(b.extents) end

local Ray = class("Ray")
function Ray.New(origin, direction)
  return setmetatable({origin = origin or Vector3.New(), direction = (direction or Vector3.New(0, 0, 1)):Normalize()}, Ray)
end
function Ray:GetPoint(distance) return self.origin + self.direction * distance end
function Ray.__tostring(r) return "Origin: " .. tostring(r.origin) .. ", Dir: " .. tostring(r.direction) end

local LayerMask = class("LayerMask")
function LayerMask.New(value) return setmetatable({value = value or 0}, LayerMask) end
function LayerMask.__eq(a, b) return a.value == b.value end
function LayerMask.__tostring(m) return tostring(m.value) end

return forms
)lua";

// How a form's numbers are laid out: size counts doubles, not fields, so Bounds has size 6 with
// two fields, while Vector3 has size 3 with three. When nested is set, doubles 0 to 2 belong to
// the first field and 3 to 5 to the second.
struct FormShape {
  const char* name;
  int size;
  const char* fields[4];  // for Bounds and Ray: two nested Vector3 fields
  bool nested;
};

// Rows follow FormKind, since ShapeOf indexes by the enum's value. A new form needs an enumerator,
// a higher kFormCount, a row here and a class at the same place in the chunk; a row left out would
// be zero-filled, with a null name.
constexpr FormShape kShapes[kFormCount] = {
    {"Vector2", 2, {"x", "y"}, false},
    {"Vector3", 3, {"x", "y", "z"}, false},
    {"Vector4", 4, {"x", "y", "z", "w"}, false},
    {"Color", 4, {"r", "g", "b", "a"}, false},
    {"Quaternion", 4, {"x", "y", "z", "w"}, false},
    {"Bounds", 6, {"center", "extents"}, true},
    {"Ray", 6, {"origin", "direction"}, true},
    {"LayerMask", 1, {"value"}, false},
};

const FormShape& ShapeOf(FormKind kind) { return kShapes[static_cast<int>(kind)]; }

// The reference lives in the state's bindings because a registry reference has meaning only in the
// state that made it. LUA_NOREF marks a form whose class has not been loaded yet.
int& FormRef(lua_State* L, FormKind kind) { return BindingsOf(L).forms[static_cast<size_t>(kind)]; }

// Runs the chunk and stores a reference for every form at once, so a request for one kind also
// readies the others. The stack ends at the height it started from.
void LoadForms(lua_State* L) {
  // Mode "t" accepts source text only, and the leading "=" makes Lua show the chunk name as it
  // stands in error messages.
  if (luaL_loadbufferx(L, kFormsCode, std::char_traits<char>::length(kFormsCode), "=value forms", "t") !=
      LUA_OK) {
    // A failed load leaves its message on the top, which is the value lua_error raises.
    lua_error(L);
  }
  // The call is unprotected, so an error in the chunk goes to whatever protected call surrounds
  // this one. On success the list of classes is left on the top.
  lua_call(L, 0, 1);
  for (int i = 0; i < kFormCount; ++i) {
    // Lua lists start at 1 and FormKind at 0: Vector3 is kind 1 and the second class the chunk
    // creates.
    lua_rawgeti(L, -1, i + 1);
    // luaL_ref pops the class, which brings the list back to -1 for the next turn.
    BindingsOf(L).forms[static_cast<size_t>(i)] = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  lua_pop(L, 1);
}

// Leaves exactly one value, the form's class table, on the stack, loading the classes first if
// this state has none.
void PushFormMetatable(lua_State* L, FormKind kind) {
  if (FormRef(L, kind) == LUA_NOREF) LoadForms(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, FormRef(L, kind));
}

// Pushes a table with one number per field and the kind's metatable. It serves only kinds without
// nested fields, because it takes a field name for each of the size numbers.
void PushFlat(lua_State* L, FormKind kind, const double* values) {
  const FormShape& shape = ShapeOf(kind);
  lua_createtable(L, 0, shape.size);
  for (int i = 0; i < shape.size; ++i) {
    // The mask goes in as a Lua integer, so that a value of 5 prints as "5" through the class's
    // __tostring; as a float it would print as "5.0".
    if (kind == FormKind::LayerMask) {
      lua_pushinteger(L, static_cast<lua_Integer>(values[i]));
    } else {
      lua_pushnumber(L, values[i]);
    }
    lua_setfield(L, -2, shape.fields[i]);
  }
  PushFormMetatable(L, kind);
  lua_setmetatable(L, -2);
}

// Copies the named fields into out in order and leaves the stack balanced. A plain table {x = 1}
// read with the three Vector3 fields gives 1, 0, 0.
void ReadFlat(lua_State* L, int table, int size, const char* const* fields, double* out) {
  for (int i = 0; i < size; ++i) {
    lua_getfield(L, table, fields[i]);
    // The type is tested first because lua_tonumber would also convert a numeric string; here the
    // string "5" reads as 0.
    out[i] = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0.0;
    lua_pop(L, 1);
  }
}

}  // namespace

int FormSize(FormKind kind) { return ShapeOf(kind).size; }
const char* FormName(FormKind kind) { return ShapeOf(kind).name; }

// Uses the first FormSize(kind) entries of values and ignores the rest. The table is built
// directly, without the class's New, so the numbers are stored as given: entries 3 to 5 of a
// Bounds are its extents, whereas Bounds.New takes a full size and halves it, and a Ray's
// direction is not normalised.
void PushForm(lua_State* L, FormKind kind, const FormValues& values) {
  // Pushing does not grow the Lua stack by itself, and a nested form has the outer table, an inner
  // table and a field value on it together. If there is no room, this raises a Lua error.
  luaL_checkstack(L, 4, "value form");
  const FormShape& shape = ShapeOf(kind);
  if (!shape.nested) {
    PushFlat(L, kind, values.data());
    return;
  }
  lua_createtable(L, 0, 2);
  PushFlat(L, FormKind::Vector3, values.data());
  lua_setfield(L, -2, shape.fields[0]);
  // The second part starts at entry 3, after the three numbers of the first.
  PushFlat(L, FormKind::Vector3, values.data() + 3);
  lua_setfield(L, -2, shape.fields[1]);
  PushFormMetatable(L, kind);
  lua_setmetatable(L, -2);
}

// Needs only a table, not one made by the form's class, so scripts may pass a literal such as {x =
// 1, y = 2}. Entries beyond the form's size stay 0.
FormValues ReadForm(lua_State* L, int index, FormKind kind) {
  FormValues values{};
  if (lua_type(L, index) != LUA_TTABLE) RaiseTypeError(L, index, FormName(kind));
  // A relative index would shift once a nested field is pushed below, and the type error raised
  // there would then point at the wrong value.
  index = lua_absindex(L, index);
  const FormShape& shape = ShapeOf(kind);
  if (!shape.nested) {
    ReadFlat(L, index, shape.size, shape.fields, values.data());
    return values;
  }
  static const char* const xyz[] = {"x", "y", "z"};
  for (int part = 0; part < 2; ++part) {
    // Unlike a number, a nested part has no default: a Bounds whose center is absent or not a
    // table is an error, reported against the whole argument.
    if (lua_getfield(L, index, shape.fields[part]) != LUA_TTABLE) RaiseTypeError(L, index, FormName(kind));
    ReadFlat(L, lua_gettop(L), 3, xyz, values.data() + 3 * part);
    lua_pop(L, 1);
  }
  return values;
}

// Stricter than ReadForm: a plain {x = 1, y = 2, z = 3} can be read as a Vector3 but is not one
// here.
bool IsForm(lua_State* L, int index, FormKind kind) {
  // lua_getmetatable pushes nothing when there is no metatable, so this early return has nothing
  // to pop.
  if (lua_type(L, index) != LUA_TTABLE || !lua_getmetatable(L, index)) return false;
  PushFormMetatable(L, kind);
  // Compares the identity of the two tables without calling metamethods. Each state has one class
  // table per form, so identity settles the kind.
  bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

// This is the very table the values use as metatable and __index, not a copy, so a function a
// script adds to it can be called on the existing values too.
void PushFormClass(lua_State* L, FormKind kind) { PushFormMetatable(L, kind); }

}  // namespace quillon::lua
