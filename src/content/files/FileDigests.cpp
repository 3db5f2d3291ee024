#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/Error.h"
#include "content/ContentLog.h"
#include "content/crypto/Base64.h"
#include "content/crypto/Crc32.h"
#include "content/crypto/Digest.h"
#include "content/files/FileTool.h"
#include "platform/engine/audio/AudioClip.h"

namespace quillon::FileTool {

namespace {

std::string Crc32Hex(uint32_t value) { return ToHex(Crc32::UInt32ToBigEndianBytes(value)); }

/// Opens a file for a digest that lets read errors through; none when there is no file.
std::optional<std::ifstream> OpenForDigest(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOError("cannot open " + path);
  return in;
}

}  // namespace

std::string ToHexString(std::string_view bytes) { return ToHex(bytes); }

std::string GetTextMD5(std::string_view text) { return ToHex(Digest::Of(Digest::Kind::Md5, text)); }

std::string GetBytesMD5(std::string_view bytes) { return GetTextMD5(bytes); }

NullableString GetFileMD5(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code error;
  if (!in || !std::filesystem::is_regular_file(path, error)) {
    ContentLog::Failure("", "cannot read file for MD5: " + path);
    return std::nullopt;
  }
  try {
    Digest digest(Digest::Kind::Md5);
    digest.Update(in);
    return ToHex(digest.Final());
  } catch (const IOError& ioError) {
    ContentLog::Failure("", std::string(ioError.what()) + ": " + path);
    return std::nullopt;
  }
}

std::string ComputeCRC32(const std::string& path) {
  std::optional<std::ifstream> in = OpenForDigest(path);
  if (!in) return {};
  Crc32 crc;
  crc.HashCore(*in);
  return ToHex(crc.HashFinal());
}

std::string GetTextCRC32(std::string_view text) { return Crc32Hex(Crc32::Compute(text)); }

std::string GetBytesCRC32(std::string_view bytes) { return Crc32Hex(Crc32::Compute(bytes)); }

std::string ComputeSHA1(const std::string& path) {
  std::optional<std::ifstream> in = OpenForDigest(path);
  if (!in) return {};
  Digest digest(Digest::Kind::Sha1);
  digest.Update(*in);
  return ToHex(digest.Final());
}

std::string GenPNGCryptoCode(int32_t length) {
  if (length < 0) throw ArgumentError("length must not be negative");
  return ToHex(RandomBytes(static_cast<size_t>(length)));
}

std::string GenHMACCode(std::string_view key, std::string_view data) {
  return ToHex(Hmac(Digest::Kind::Sha256, key, data), true);
}

std::string GenHMACSignature(std::string_view key, std::string_view data) {
  std::string text = quillon::EncodeBase64(Hmac(Digest::Kind::Sha1, key, data));
  for (char& c : text) {
    if (c == '/') c = '_';
    if (c == '+') c = '-';
  }
  return text;
}

std::string EncodeBase64(std::string_view bytes) { return quillon::EncodeBase64(bytes); }

std::string DecodeBase64(std::string_view text) { return quillon::DecodeBase64(text); }

std::string AudioToByte(const Ref<engine::AudioClip>& clip) {
  std::vector<float> samples(static_cast<size_t>(clip->samples()) * static_cast<size_t>(clip->channels()));
  clip->GetData(samples, 0);
  std::string bytes(samples.size() * 4, '\0');
  for (size_t i = 0; i < samples.size(); ++i) {
    uint32_t bits;
    std::memcpy(&bits, &samples[i], 4);
    for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<char>(bits >> (8 * k));
  }
  return quillon::EncodeBase64(bytes);
}

Ref<engine::AudioClip> ByteToAudio(std::string_view text) {
  const std::string bytes = quillon::DecodeBase64(text);
  std::vector<float> samples(bytes.size() / 4);
  for (size_t i = 0; i < samples.size(); ++i) {
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= uint32_t{static_cast<unsigned char>(bytes[i * 4 + k])} << (8 * k);
    std::memcpy(&samples[i], &bits, 4);
  }
  if (samples.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw ArgumentError("too many samples for one clip");
  }
  Ref<engine::AudioClip> clip =
      engine::AudioClip::Create("RecordClip", static_cast<int32_t>(samples.size()), 1, 44100, false);
  clip->SetData(samples, 0);
  return clip;
}

CommandLineTokens SplitCommandLine(std::string text) { return CommandLineTokens(std::move(text)); }

std::vector<std::string> SplitCommandLineToList(std::string_view text) {
  const CommandLineTokens tokens{std::string(text)};
  return {tokens.begin(), tokens.end()};
}

OrderedMap<std::string, std::string> GetDirectoryFileMD5(const std::string& folder, bool recursive) {
  if (folder.empty()) throw ArgumentError("folder must not be empty");
  OrderedMap<std::string, std::string> digests;
  const auto files =
      ListDir(folder, "*.*", recursive ? SearchOption::AllDirectories : SearchOption::TopDirectoryOnly);
  if (!files) return digests;
  for (const std::string& relative : *files) {
    if (NullableString md5 = GetFileMD5(FormatPathWithSlash(folder) + relative))
      digests.insert_or_assign(relative, *md5);
  }
  return digests;
}

}  // namespace quillon::FileTool
