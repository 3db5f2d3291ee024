#pragma once

#include <cstdint>
#include <string>

#include "base/OrderedMap.h"

namespace quillon {

/// One file of a content folder as its "files.txt" lists it.
struct CachedFileInfo {
  std::string path;       ///< relative to the content folder, "/" separated
  std::string hash;       ///< lower-case hex MD5
  int32_t fileSize = 0;   ///< bytes
  std::string localPath;  ///< where the file is or will be on the device; empty in a parsed list
  std::string url;        ///< where to download it; empty in a parsed list

  bool operator==(const CachedFileInfo&) const = default;
};

/// A file list: path to its entry, in the order read.
using CachedFileList = OrderedMap<std::string, CachedFileInfo>;

}  // namespace quillon
