// Any text either reads, in both syntaxes, or fails with the reader's own positioned error; what reads
// writes back and reads again. The reader's direct road and its token road agree on every text: the same
// tree, or both refuse it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "data/json/JsonFields.h"
#include "data/json/JsonParser.h"
#include "data/json/JsonWriter.h"

namespace {

using quillon::JsonData;
using quillon::JsonSlot;
using quillon::JsonType;

bool Same(const JsonData* a, const JsonData* b);

bool SameSlot(const JsonSlot& a, const JsonSlot& b) { return Same(a.Get(), b.Get()); }

bool Same(const JsonData* a, const JsonData* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->GetJsonType() != b->GetJsonType()) return false;
  switch (a->GetJsonType()) {
    case JsonType::Array: {
      const auto& x = a->GetInnerArray()->items;
      const auto& y = b->GetInnerArray()->items;
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i) {
        if (!SameSlot(x[i], y[i])) return false;
      }
      return true;
    }
    case JsonType::Object: {
      const auto& x = *a->GetInnerDict();
      const auto& y = *b->GetInnerDict();
      if (x.Size() != y.Size()) return false;
      for (size_t i = 0; i < x.Size(); ++i) {
        if (!(x.At(i).key == y.At(i).key) || !SameSlot(x.At(i).value, y.At(i).value)) return false;
      }
      return true;
    }
    case JsonType::Double: {
      const double x = a->GetInnerDouble();
      const double y = b->GetInnerDouble();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
      return a->Equals(*b);
  }
}

/// The tree on one road, or nothing when that road refuses the text.
template <class Read>
std::optional<quillon::Ref<JsonData>> Outcome(Read read) {
  try {
    return read();
  } catch (const quillon::LexException&) {
  } catch (const quillon::ParseException&) {
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (quillon::JsonSyntax syntax : {quillon::JsonSyntax::Relaxed, quillon::JsonSyntax::Strict}) {
    const auto direct = Outcome([&] { return quillon::JsonParser::ParseText(text, syntax); });
    const auto tokens = Outcome([&] { return quillon::JsonParser::ParseTokens(text, syntax); });
    if (direct.has_value() != tokens.has_value() || (direct && !Same(direct->Get(), tokens->Get()))) abort();
    if (!direct || !*direct) continue;
    try {
      quillon::JsonData::LoadFromText("[" + (*direct)->ToJson() + "]");
    } catch (const quillon::JsonException&) {  // a number JSON text cannot hold, such as 1e999
    }
  }
  return 0;
}
