#include "content/files/StorageName.h"

#include "content/files/FileTool.h"

namespace quillon {

std::string StorageNameOf(std::string_view logicalPath) {
  const std::string digest = FileTool::GetTextMD5(logicalPath);
  return digest.substr(0, 2) + "/" + digest + std::string(kStorageNameExtension);
}

}  // namespace quillon
