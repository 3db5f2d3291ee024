// struct: packs Lua values into binary strings and back, by a format of one letter a field.
//   >  big-endian      <  little-endian      =  native      !n  align fields to n bytes (! alone: native)
//   x  one zero byte   b/B  signed/unsigned char   h/H  short   l/L  long   T  size_t
//   in/In  signed/unsigned integer of n bytes (1 to 8; default 4)   f  float   d  double
//   cn  n characters (c0 in unpack: the length is the previous value)   s  zero-terminated string
//   spaces are ignored.
#include <lua.hpp>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/lua/Libraries.h"

namespace quillon::lua {

namespace {

// The layout rules in force at one point of a format. Pack, Unpack and Size each start their own
// with native byte order and alignment 1, so nothing carries over between calls. A control option
// changes it for the fields after it, never for those before.
struct Header {
  bool little;
  size_t align;
};

// Stores 1 in two bytes and looks at the one at the lower address, which holds the 1 only where
// the least significant byte comes first.
bool NativeLittle() {
  const uint16_t probe = 1;
  uint8_t first;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

// Reads the digits at the format pointer and moves it past them. With no digit there, the pointer
// stays put and the fallback is returned. An explicit 0 is returned as 0, which is how "c0"
// differs from a plain "c".
size_t ReadCount(const char** format, size_t fallback) {
  if (!std::isdigit(static_cast<unsigned char>(**format))) return fallback;
  size_t count = 0;
  while (std::isdigit(static_cast<unsigned char>(**format))) {
    count = count * 10 + static_cast<size_t>(*((*format)++) - '0');
    // Stops the count long before it could overflow: the largest value that can leave the loop is
    // 10485769. Digits left unread are then taken as options, and ControlOption rejects them.
    if (count > 1u << 20) break;
  }
  return count;
}

// The size of one field; options that set the header consume their letter and report 0.
size_t OptionSize(lua_State* L, char option, const char** format) {
  switch (option) {
    case 'B':
    case 'b':
    case 'x':
      return 1;
    case 'H':
    case 'h':
      return sizeof(short);
    case 'L':
    case 'l':
      // The width follows the platform's long, 4 bytes on 64-bit Windows and 8 on 64-bit Linux, so
      // data shared between platforms needs "i4" or "i8".
      return sizeof(long);
    case 'T':
      return sizeof(size_t);
    case 'f':
      return sizeof(float);
    case 'd':
      return sizeof(double);
    case 'c':
      return ReadCount(format, 1);
    case 'i':
    case 'I': {
      size_t size = ReadCount(format, sizeof(int));
      // The upper limit also protects PutInteger, whose local array holds eight bytes.
      if (size < 1 || size > 8) luaL_error(L, "integral size %d out of limits [1,8]", static_cast<int>(size));
      return size;
    }
    // Besides the control options, 's' and unknown letters end here. The callers handle 's'
    // themselves and leave the rest to ControlOption, which raises the error for an unknown
    // letter.
    default:
      return 0;
  }
}

// Only numbers are aligned; characters, strings and padding bytes are placed where they fall.
size_t Padding(const Header& header, size_t offset, char option, size_t size) {
  if (option == 'c' || option == 's' || option == 'x') return 0;
  // A field is aligned to its own size, capped by the header's limit: under "!4" a short aligns to
  // 2 and a double to 4. A size that is not a power of two, as in "i3", gets no padding.
  size_t align = size < header.align ? size : header.align;
  if (align <= 1 || (align & (align - 1)) != 0) return 0;
  // With alignment 4, offset 5 gives (4 - 1) & 3 = 3 bytes. The outer mask turns the 4 of an
  // already aligned offset into 0.
  return (align - (offset & (align - 1))) & (align - 1);
}

void ControlOption(lua_State* L, char option, const char** format, Header& header) {
  switch (option) {
    case ' ':
      return;
    case '>':
      header.little = false;
      return;
    case '<':
      header.little = true;
      return;
    case '=':
      header.little = NativeLittle();
      return;
    case '!': {
      size_t align = ReadCount(format, alignof(std::max_align_t));
      if (align == 0 || (align & (align - 1)) != 0)
        luaL_error(L, "alignment %d is not a power of 2", static_cast<int>(align));
      header.align = align;
      return;
    }
    default:
      luaL_error(L, "invalid format option '%c'", option);
  }
}

// Emits the low bytes of the value and drops the higher ones, so 300 packed as 'b' becomes the
// byte 44. With size 2, 0x1234 is written 34 12 in little-endian order and 12 34 in big-endian.
void PutInteger(luaL_Buffer* buffer, uint64_t value, bool little, size_t size) {
  char bytes[8];
  for (size_t i = 0; i < size; ++i) {
    bytes[little ? i : size - 1 - i] = static_cast<char>(value & 0xff);
    value >>= 8;
  }
  luaL_addlstring(buffer, bytes, size);
}

// Walks from the most significant byte down, whichever end that is. The result is zero-extended;
// Unpack adds the sign for the signed options.
uint64_t GetInteger(const char* data, bool little, size_t size) {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) {
    value = (value << 8) | static_cast<uint8_t>(data[little ? size - 1 - i : i]);
  }
  return value;
}

// Floats are copied as raw bytes and reversed only when the requested order is not the machine's.
// The size must not exceed 8.
void PutReversible(luaL_Buffer* buffer, const void* raw, size_t size, bool little) {
  char bytes[8];
  std::memcpy(bytes, raw, size);
  if (little != NativeLittle()) {
    for (size_t i = 0; i < size / 2; ++i) std::swap(bytes[i], bytes[size - 1 - i]);
  }
  luaL_addlstring(buffer, bytes, size);
}

void GetReversible(void* raw, const char* data, size_t size, bool little) {
  char bytes[8];
  std::memcpy(bytes, data, size);
  if (little != NativeLittle()) {
    for (size_t i = 0; i < size / 2; ++i) std::swap(bytes[i], bytes[size - 1 - i]);
  }
  std::memcpy(raw, bytes, size);
}

int Pack(lua_State* L) {
  const char* format = luaL_checkstring(L, 1);
  Header header{NativeLittle(), 1};
  int argument = 2;
  size_t offset = 0;
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  // Arguments are read by positive index, so stack slots the buffer takes above them do not shift
  // them.
  while (*format != '\0') {
    char option = *format++;
    size_t size = OptionSize(L, option, &format);
    size_t pad = Padding(header, offset, option, size);
    for (; pad > 0; --pad, ++offset) luaL_addchar(&buffer, '\0');
    switch (option) {
      case 'b':
      case 'B':
      case 'h':
      case 'H':
      case 'l':
      case 'L':
      case 'T':
      case 'i':
      case 'I': {
        // A Lua integer goes through by its bits, keeping all 64. Another number is truncated
        // toward zero, so 2.9 is packed as 2.
        uint64_t value = lua_isinteger(L, argument)
                             ? static_cast<uint64_t>(lua_tointeger(L, argument))
                             : static_cast<uint64_t>(static_cast<int64_t>(luaL_checknumber(L, argument)));
        ++argument;
        PutInteger(&buffer, value, header.little, size);
        break;
      }
      case 'x':
        luaL_addchar(&buffer, '\0');
        break;
      case 'f': {
        float value = static_cast<float>(luaL_checknumber(L, argument++));
        PutReversible(&buffer, &value, sizeof(value), header.little);
        break;
      }
      case 'd': {
        double value = luaL_checknumber(L, argument++);
        PutReversible(&buffer, &value, sizeof(value), header.little);
        break;
      }
      case 'c':
      case 's': {
        size_t length = 0;
        const char* text = luaL_checklstring(L, argument, &length);
        if (option == 's') {
          luaL_addlstring(&buffer, text, length);
          luaL_addchar(&buffer, '\0');
          size = length + 1;
        } else {
          // "c0" writes the whole string. Otherwise a longer string is cut, "hello" under "c3"
          // giving "hel", and a shorter one is an error rather than being padded.
          if (size == 0) size = length;
          luaL_argcheck(L, length >= size, argument, "string too short");
          luaL_addlstring(&buffer, text, size);
        }
        ++argument;
        break;
      }
      default:
        ControlOption(L, option, &format, header);
    }
    offset += size;
  }
  luaL_pushresult(&buffer);
  return 1;
}

int Unpack(lua_State* L) {
  const char* format = luaL_checkstring(L, 1);
  size_t length = 0;
  const char* data = luaL_checklstring(L, 2, &length);
  lua_Integer start = luaL_optinteger(L, 3, 1);
  luaL_argcheck(L, start >= 1, 3, "offset must be 1 or greater");
  size_t position = static_cast<size_t>(start) - 1;
  Header header{NativeLittle(), 1};
  int results = 0;
  while (*format != '\0') {
    char option = *format++;
    size_t size = OptionSize(L, option, &format);
    position += Padding(header, position, option, size);
    // Testing the position first keeps the subtraction from wrapping below zero. For "c0" and 's'
    // the size is still 0 here, so their cases check the real length again.
    luaL_argcheck(L, position <= length && size <= length - position, 2, "data string too short");
    // One slot is for this option's result and one for the position pushed after the loop.
    luaL_checkstack(L, 2, "too many results");
    switch (option) {
      case 'b':
      case 'h':
      case 'l':
      case 'i': {
        uint64_t raw = GetInteger(data + position, header.little, size);
        if (size < 8) {
          // For one byte the sign bit is 0x80: 0xFE becomes 0x7E, and subtracting 0x80 gives -2,
          // while 0x05 becomes 0x85 and returns to 5. Eight bytes already fill the integer.
          uint64_t sign = uint64_t{1} << (size * 8 - 1);
          raw = (raw ^ sign) - sign;  // sign-extends without shifting into the sign bit
        }
        lua_pushinteger(L, static_cast<lua_Integer>(raw));
        ++results;
        break;
      }
      case 'B':
      case 'H':
      case 'L':
      case 'T':
      case 'I':
        // An eight-byte value with its top bit set appears as a negative Lua integer, as Lua has
        // no unsigned type.
        lua_pushinteger(L, static_cast<lua_Integer>(GetInteger(data + position, header.little, size)));
        ++results;
        break;
      case 'x':
        break;
      case 'f': {
        float value;
        GetReversible(&value, data + position, sizeof(value), header.little);
        lua_pushnumber(L, static_cast<double>(value));
        ++results;
        break;
      }
      case 'd': {
        double value;
        GetReversible(&value, data + position, sizeof(value), header.little);
        lua_pushnumber(L, value);
        ++results;
        break;
      }
      case 'c': {
        if (size == 0) {
          // The length is taken back off the results, so "bc0" over the byte 3 and "abcd" returns
          // "abc" without the 3. Requiring an earlier result keeps the call's own arguments from
          // being consumed.
          luaL_argcheck(L, results > 0 && lua_isinteger(L, -1), 1, "format 'c0' needs a previous size");
          lua_Integer previous = lua_tointeger(L, -1);
          lua_pop(L, 1);
          --results;
          luaL_argcheck(L, previous >= 0 && static_cast<size_t>(previous) <= length - position, 2,
                        "data string too short");
          size = static_cast<size_t>(previous);
        }
        lua_pushlstring(L, data + position, size);
        ++results;
        break;
      }
      case 's': {
        const void* end = std::memchr(data + position, '\0', length - position);
        luaL_argcheck(L, end != nullptr, 2, "unfinished string in data");
        // Counts the terminator, so the position moves past it while the pushed string leaves it
        // out.
        size = static_cast<size_t>(static_cast<const char*>(end) - (data + position)) + 1;
        lua_pushlstring(L, data + position, size - 1);
        ++results;
        break;
      }
      default:
        ControlOption(L, option, &format, header);
    }
    position += size;
  }
  // The last result is the one-based position after the data read, ready to be the third argument
  // of a following unpack: "i4" read from 1 returns 5.
  lua_pushinteger(L, static_cast<lua_Integer>(position) + 1);
  return results + 1;
}

// Applies Pack's padding rules from offset 0 without any values: "!4bi4" gives 1 + 3 + 4 = 8.
// Nothing is added after the last field, so "!4i4b" gives 5.
int Size(lua_State* L) {
  const char* format = luaL_checkstring(L, 1);
  Header header{NativeLittle(), 1};
  size_t total = 0;
  while (*format != '\0') {
    char option = *format++;
    size_t size = OptionSize(L, option, &format);
    total += Padding(header, total, option, size);
    // Must come before the ControlOption call below, which would report 's' as an invalid option.
    if (option == 's') luaL_argerror(L, 1, "options 's' has no fixed size");
    if (option == 'c' && size == 0) luaL_argerror(L, 1, "option 'c0' has no fixed size");
    if (size == 0 && option != 'c') ControlOption(L, option, &format, header);
    total += size;
  }
  lua_pushinteger(L, static_cast<lua_Integer>(total));
  return 1;
}

}  // namespace

int OpenStruct(lua_State* L) {
  // Has to stay a true array ending in the null pair: luaL_newlib takes the table's size from the
  // array type and stops registering at the null name.
  static const luaL_Reg functions[] = {
      {"pack", &Pack}, {"unpack", &Unpack}, {"size", &Size}, {nullptr, nullptr}};
  luaL_newlib(L, functions);
  return 1;
}

}  // namespace quillon::lua
