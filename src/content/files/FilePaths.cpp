#include "content/files/FileTool.h"

namespace quillon::FileTool {

namespace {

std::string ForwardSlashes(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

}  // namespace

std::string FormatPath(std::string_view path) {
  std::string out = ForwardSlashes(path);
  if (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

std::string FormatPathWithSlash(std::string_view path) {
  std::string out = ForwardSlashes(path);
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

std::string GetParentPath(std::string_view path, int n) {
  if (n <= 0 || path.empty()) return std::string(path);
  std::ptrdiff_t position = static_cast<std::ptrdiff_t>(path.size()) - 1;
  if (path.back() == '/') --position;
  for (int i = 0; i < n && position >= 0; ++i) {
    const size_t slash = path.rfind('/', static_cast<size_t>(position));
    if (slash == std::string_view::npos) {
      position = -1;
      break;
    }
    position = static_cast<std::ptrdiff_t>(slash) - 1;
  }
  if (position < 0) return {};
  return std::string(path.substr(0, static_cast<size_t>(position) + 1));
}

std::string GetSubPath(std::string_view fullPath, std::string_view rootPath) {
  if (rootPath.empty()) return std::string(fullPath);
  const size_t cut = rootPath.size() + (IsSlash(rootPath.back()) ? 0 : 1);
  return cut >= fullPath.size() ? std::string() : std::string(fullPath.substr(cut));
}

bool IsSlash(char c) { return c == '/' || c == '\\'; }

}  // namespace quillon::FileTool
