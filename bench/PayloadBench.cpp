// Payload cipher and compressor against raw OpenSSL and zlib on the same bytes, in the same run: the
// ratio of the two is the figure that matters.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "net/payload/EncryptionTool.h"

namespace {

// Times encryption followed by compression of the same generated bytes by two routes: direct
// OpenSSL and zlib calls, and the project's own tool. The bytes come from a formula, 0, 31, 62,
// 93, 27 and so on, repeating every 97, so both benchmarks get identical input at each size.
std::vector<uint8_t> Payload(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 31) % 97);
  return bytes;
}

const std::string kKey = "Rb4nT8qLm2Wc6Yz0";

void RawOpenSslAndZlib(benchmark::State& state) {
  const auto payload = Payload(static_cast<size_t>(state.range(0)));
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const uint8_t*>(kKey.data()),
                     nullptr);
  for (auto _ : state) {
    // Null cipher and key keep those already set and only restart the context, which the final
    // call of the previous iteration had finished.
    EVP_EncryptInit_ex(context, nullptr, nullptr, nullptr, nullptr);
    // Block padding adds 1 to 16 bytes, so 1024 bytes of input become 1040.
    std::vector<uint8_t> sealed(payload.size() + 16);
    int written = 0, last = 0;
    EVP_EncryptUpdate(context, sealed.data(), &written, payload.data(), static_cast<int>(payload.size()));
    EVP_EncryptFinal_ex(context, sealed.data() + written, &last);
    sealed.resize(static_cast<size_t>(written + last));
    // The length goes in as the worst-case capacity and comes back as the packed size, hence the
    // resize afterwards.
    uLongf length = compressBound(static_cast<uLong>(sealed.size()));
    std::vector<uint8_t> packed(length);
    compress2(packed.data(), &length, sealed.data(), static_cast<uLong>(sealed.size()), 6);
    packed.resize(length);
    benchmark::DoNotOptimize(packed.data());
  }
  EVP_CIPHER_CTX_free(context);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void EncryptionToolEncryptBytes(benchmark::State& state) {
  const auto payload = Payload(static_cast<size_t>(state.range(0)));
  quillon::EncryptionTool tool;
  tool.bEnableEncrytion = true;
  tool.bEnableCompress = true;
  for (auto _ : state) {
    auto packed = tool.EncryptBytes(payload, static_cast<int32_t>(payload.size()));
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(RawOpenSslAndZlib)->Arg(32)->Arg(1024)->Arg(65536);
BENCHMARK(EncryptionToolEncryptBytes)->Arg(32)->Arg(1024)->Arg(65536);
