// `quillon-pack log FILE`: the lines of a binary log file as text, one a line, exactly as recorded.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "platform/corvane/LogFileReader.h"
#include "platform/corvane/ServiceKeys.h"

namespace quillon::pack {
namespace {

// Reads two digits at a time into one byte, so "0aFF" gives 0x0a and 0xff. An odd length or any
// other character gives nullopt. Empty text is not an error here: it gives an empty vector, which
// PrintLog has to refuse itself.
std::optional<std::vector<uint8_t>> ParseHex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const std::string pair = text.substr(i, 2);
    // std::stoul skips leading blanks, takes a sign and stops at the first bad character, so "+5"
    // or "5g" would pass as 5 without this test.
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
  }
  return bytes;
}

int PrintLog(const std::string& path, const std::string& keyHex) {
  std::vector<uint8_t> key = corvane::ServiceKeys::LogKey();
  if (!keyHex.empty()) {
    std::optional<std::vector<uint8_t>> parsed = ParseHex(keyHex);
    if (!parsed || parsed->empty()) {
      std::fprintf(stderr, "quillon-pack log: --key wants an even number of hexadecimal digits\n");
      return 2;
    }
    key = std::move(*parsed);
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "quillon-pack log: cannot read %s\n", path.c_str());
    return 1;
  }
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const corvane::LogFileContents contents = corvane::ReadLogFile(file, key);
  // The lines read before an error are still printed, and the error follows on stderr. fwrite with
  // the length keeps zero bytes inside a line.
  for (const std::string& line : contents.lines) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
  if (contents.error.empty()) return 0;
  std::fprintf(stderr, "quillon-pack log: %s: %s\n", path.c_str(), contents.error.c_str());
  return 1;
}

}  // namespace

void AddLogCommand(CLI::App& app, int& exitCode) {
  CLI::App* command = app.add_subcommand("log", "Print the lines of a binary log file as text");
  // The parser fills these strings and runs the callback after this function has returned, so the
  // callback's shared pointers keep them alive. exitCode is held by reference and has to outlive
  // the parse.
  auto path = std::make_shared<std::string>();
  auto key = std::make_shared<std::string>();
  command->add_option("FILE", *path, "the log file")->required();
  command->add_option("--key", *key, "the log key in hexadecimal (default: the game's log key setting)");
  command->callback([path, key, &exitCode] { exitCode = PrintLog(*path, *key); });
}

}  // namespace quillon::pack
