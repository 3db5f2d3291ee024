#include "core/native/CVDatFile.h"

#include "base/Unicode.h"
#include "core/native/CorvaneDLL.h"
#include "core/native/CorvaneExports.h"
#include "platform/engine/log/Debug.h"
#include "platform/lua/Stack.h"

namespace quillon {

CVDatFile::~CVDatFile() { Close(); }

std::optional<std::vector<uint8_t>> CVDatFile::LoadBinary(const std::string& fileName) const {
  if (handler_ == nullptr) return std::nullopt;
  return CorvaneDLL::GetDataBytes(CorvaneExports::Get().CVM_file(handler_, fileName.c_str()));
}

std::optional<std::string> CVDatFile::LoadText(const std::string& fileName) const {
  std::optional<std::vector<uint8_t>> bytes = LoadBinary(fileName);
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  if (!IsValidUtf8(text)) {
    engine::Debug::LogError("Failed decode bytes as text: invalid UTF-8 in " + fileName);
    return std::nullopt;
  }
  return text;
}

void CVDatFile::Push(lua_State* L) const {
  if (handler_ == nullptr) {
    lua::PushNil(L);
    return;
  }
  lua::EnsureStack(L, 1);
  CorvaneExports::Get().CVM_pushloader(handler_, L);
}

void CVDatFile::Close() {
  if (handler_ == nullptr) return;
  CorvaneExports::Get().CVM_free(handler_);
  handler_ = nullptr;
}

}  // namespace quillon
