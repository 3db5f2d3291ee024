#pragma once
/// One opened keyed data archive of the service library, such as the launch texts' "locale/{0}.dat".
/// Main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"

struct CvArchive;
struct lua_State;

namespace quillon {

class CVDatFile final : public Object {
 public:
  /// Takes over the library's archive handle; null makes a closed file.
  explicit CVDatFile(CvArchive* handler) : handler_(handler) {}
  ~CVDatFile() override;
  CVDatFile(const CVDatFile&) = delete;
  CVDatFile& operator=(const CVDatFile&) = delete;

  CvArchive* handler() const { return handler_; }

  /// The bytes of one entry; none when the file is closed or the entry is missing.
  std::optional<std::vector<uint8_t>> LoadBinary(const std::string& fileName) const;
  /// One entry as UTF-8 text; none when missing, and none with a logged error when it is no UTF-8.
  std::optional<std::string> LoadText(const std::string& fileName) const;
  /// Pushes the archive's loader, which shares the archive and so outlives Close; nil on a closed file.
  void Push(lua_State* L) const;
  /// Frees the archive once; later calls do nothing.
  void Close();

 private:
  CvArchive* handler_;
};

}  // namespace quillon
