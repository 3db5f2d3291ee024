#pragma once
/// The objects behind the export table's opaque handles.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/corvane/KeyedArchive.h"

/// One copy of a file's bytes handed to the host.
struct CvFileData {
  std::vector<uint8_t> bytes;
};

/// One handle on an opened archive; the archive lives while any handle or Lua value holds it.
struct CvArchive {
  std::shared_ptr<const quillon::corvane::KeyedArchive> archive;
};
