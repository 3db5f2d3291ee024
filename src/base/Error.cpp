/*
 * Records raw return addresses when an Error is constructed and resolves them to names only when
 * its text is requested. This keeps throwing cheap, while ToString pays for symbol lookup and
 * demangling frame by frame.
 */
#include "base/Error.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace quillon {

namespace {

std::string Demangle(const char* symbol) {
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer must release it with free. If
  // demangling fails, the symbol is returned as it stands.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(symbol);
}

std::string_view BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

std::string Hex(uintptr_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  // Tests after the first digit so that 0 gives "0x0". Digits go in front, lowest first: 26 adds
  // "a", then "1", giving "0x1a".
  do {
    text.insert(text.begin(), digits[value & 15]);
    value >>= 4;
  } while (value != 0);
  return "0x" + text;
}

// A return address points after the call; one byte back lands inside the calling instruction, so the
// symbol found is the caller's even when the call was its last instruction.
std::string DescribeFrame(void* address) {
  Dl_info info{};
  auto pc = reinterpret_cast<uintptr_t>(address) - 1;
  if (dladdr(reinterpret_cast<void*>(pc), &info) == 0 || info.dli_fname == nullptr) return "  at ??";
  std::string line = "  at ";
  if (info.dli_sname != nullptr) {
    line += Demangle(info.dli_sname);
    line += "+" + Hex(pc - reinterpret_cast<uintptr_t>(info.dli_saddr));
  } else {
    // Without a symbol name, the offset is counted from the module's load base, so it does not
    // change with where the module was loaded.
    line += "??+" + Hex(pc - reinterpret_cast<uintptr_t>(info.dli_fbase));
  }
  line += " (";
  line += BaseName(info.dli_fname);
  line += ")";
  return line;
}

}  // namespace

StackTrace StackTrace::Capture(int skip) noexcept {
  StackTrace trace;
  std::array<void*, 64> all{};
  int depth = backtrace(all.data(), static_cast<int>(all.size()));
  // Index 0 is Capture itself. The Error constructor passes skip 1 to drop its own frame too, so
  // copying starts at 2. Gathering 64 addresses for 48 slots means up to 15 skipped frames cost no
  // kept ones.
  int first = 1 + skip;
  for (int i = first; i < depth && trace.count_ < static_cast<int>(trace.frames_.size()); ++i) {
    trace.frames_[trace.count_++] = all[i];
  }
  return trace;
}

std::string StackTrace::ToString() const {
  std::string text;
  for (int i = 0; i < count_; ++i) {
    if (i > 0) text += '\n';
    text += DescribeFrame(frames_[i]);
  }
  return text;
}

Error::Error(std::string_view typeName, std::string message)
    : typeName_(typeName), message_(std::move(message)), stack_(StackTrace::Capture(1)) {}

std::string Error::ToString() const {
  std::string text = typeName_ + ": " + message_;
  if (!stack_.Empty()) text += "\n" + stack_.ToString();
  return text;
}

std::string DescribeException(const std::exception& error) {
  if (auto* own = dynamic_cast<const Error*>(&error)) return own->ToString();
  return error.what();
}

}  // namespace quillon
