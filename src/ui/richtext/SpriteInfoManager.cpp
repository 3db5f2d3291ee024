/*
 * Keeps the sprite table in three dictionaries: entry by id, sprite by asset name, and id by
 * bracketed token. LoadFromJson checks a file and hands each record to Register, which fills all
 * three. ConvertShowText and ConvertMatch then go from token to id through Replacement and write
 * that id into a placeholder. SpriteText reads the id back, fetches the entry with
 * GetSpriteInfoByID and its picture with GetSprite, so a table must be loaded before the texts
 * that use it are parsed.
 */
#include "ui/richtext/SpriteInfoManager.h"

#include <utility>

#include "base/Error.h"
#include "base/Text.h"
#include "base/Unicode.h"
#include "content/files/FileSystem.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/json/JsonUtility.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

const TypeInfo& DescribeType(TypeTag<SpriteInfoRecord>) {
  static const TypeInfo type = StructBuilder<SpriteInfoRecord>("Quillon.SpriteInfoRecord")
                                   .Field("spriteID", &SpriteInfoRecord::spriteID)
                                   .Field("name", &SpriteInfoRecord::name)
                                   .Field("show", &SpriteInfoRecord::show)
                                   .Field("count", &SpriteInfoRecord::count)
                                   .Field("interval", &SpriteInfoRecord::interval)
                                   .Field("loop", &SpriteInfoRecord::loop)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<SpriteInfoList>) {
  static const TypeInfo type =
      StructBuilder<SpriteInfoList>("Quillon.SpriteInfoList").Field("list", &SpriteInfoList::list).Build();
  return type;
}

const TypeInfo& SpriteInfo::StaticType() {
  static const TypeInfo type = ClassBuilder<SpriteInfo, Object>("Quillon.SpriteInfo").Build();
  return type;
}

const TypeInfo& SpriteInfoManager::StaticType() {
  static const TypeInfo type = ClassBuilder<SpriteInfoManager, Object>("Quillon.SpriteInfoManager").Build();
  return type;
}

const Ref<SpriteInfoManager>& SpriteInfoManager::Instance() {
  static const Ref<SpriteInfoManager> instance = MakeRef<SpriteInfoManager>();
  return instance;
}

const TextPattern& SpriteInfoManager::SHOW_REGEX() {
  // "[ok]" and "[#12]" match with group 1 "ok" and "#12"; "[]" and "[a b]" do not match and stay
  // in the text as they are.
  static const TextPattern pattern(u"\\[([#\\w]+)\\]");
  return pattern;
}

void SpriteInfoManager::LoadFromJson(const std::string& path, const Ref<AssetBundleInfo>& bundleInfo) {
  NullableString text = FileSystem::ReadAllText(path);
  if (!text || text->empty()) {
    engine::Debug::LogError("SpriteInfoManager load error, can't find file:" + path);
    return;
  }
  // This first parse serves only to check the document's shape; the records come from the second
  // pass over the same text. The checks all stand before the first Register, so a throw from one
  // of them leaves the dictionaries as they were.
  engine::JsonValue document = engine::ParseJson(*text, path);
  if (!document.IsObject() || document.Find("list") == nullptr) {
    throw FormatError(path + ": the sprite table has no \"list\"");
  }
  SpriteInfoList table;
  engine::JsonUtility::FromJsonOverwrite(*text, table);
  if (!bundleInfo) throw NullReferenceError("SpriteInfoManager: no bundle holds the sprites of " + path);
  for (const SpriteInfoRecord& record : table.list) Register(record, *bundleInfo);
}

void SpriteInfoManager::Register(const SpriteInfoRecord& record, AssetBundleInfo& bundle) {
  // A repeated id replaces the entry in the dictionary, but a widget that already holds the
  // earlier SpriteInfo keeps that object until it parses its text again.
  spriteInfoDict.insert_or_assign(record.spriteID, MakeRef<SpriteInfo>(record));
  // An entry without a token can still be reached by its id. A token that is already known now
  // leads to the newer id.
  if (record.show.empty()) {
    engine::Debug::LogWarning("Sprite Table Error, 'show' is empty or repeative! ID:" +
                              ToText(record.spriteID));
  } else {
    showDict.insert_or_assign(record.show, record.spriteID);
  }
  // Counts of 1, 0 or less all mean a still image, stored under the plain name. With name "smile"
  // and count 3 the keys are smile_1, smile_2 and smile_3, the same names SpriteText builds when
  // it animates.
  if (record.count < 2) {
    spriteDict.insert_or_assign(record.name, bundle.LoadAsset<engine::Sprite>(record.name + ".png"));
    return;
  }
  // An animated entry registers only its frames.
  for (int32_t frame = 1; frame <= record.count; ++frame) {
    std::string key = record.name + "_" + ToText(frame);
    spriteDict.insert_or_assign(key, bundle.LoadAsset<engine::Sprite>(key + ".png"));
  }
}

Ref<SpriteInfo> SpriteInfoManager::GetSpriteInfoByID(int32_t id) const {
  auto found = spriteInfoDict.find(id);
  return found == spriteInfoDict.end() ? nullptr : found->second;
}

Ref<engine::Sprite> SpriteInfoManager::GetSprite(const std::string& name) const {
  auto found = spriteDict.find(name);
  return found == spriteDict.end() ? nullptr : found->second;
}

std::string SpriteInfoManager::ConvertShowText(const std::string& showtxt, int32_t size) {
  if (showtxt.empty()) return {};
  std::u16string text = ToUtf16(showtxt);
  std::u16string out;
  // End of the last match in the source; the text between matches is copied from here. With id 7
  // for "ok" and size 24, "Hi [ok]!" becomes "Hi <quad id=7 size=24 />!".
  size_t copied = 0;
  imageSize = size;
  SHOW_REGEX().ForEach(text, [&](const TextPattern::Match& match) {
    out.append(text, copied, match.Start(0) - copied);
    out += Replacement(match.Group(1), imageSize);
    copied = match.End(0);
  });
  imageSize = -1;
  out.append(text, copied);
  return ToUtf8(out);
}

std::u16string SpriteInfoManager::Replacement(std::u16string_view token, int32_t size) const {
  auto found = showDict.find(ToUtf8(token));
  if (found == showDict.end()) return std::u16string(token);
  // The spelling, down to the space before "/>", must fit the pattern in SpriteText::IMAGE_REGEX,
  // or the widget shows the markup as text. Without a size the widget uses its font size.
  std::string placeholder = size < 1 ? Format("<quad id={0} />", found->second)
                                     : Format("<quad id={0} size={1} />", found->second, size);
  return ToUtf16(placeholder);
}

std::string SpriteInfoManager::ConvertMatch(const std::string& match) const {
  std::u16string text = ToUtf16(match);
  std::u16string out = text;
  bool matched = false;
  SHOW_REGEX().ForEach(text, [&](const TextPattern::Match& found) {
    // The exchange lets just the first match through. It overwrites the whole output, so text
    // around the token is dropped.
    if (!std::exchange(matched, true)) out = Replacement(found.Group(1), -1);
  });
  return ToUtf8(out);
}

}  // namespace quillon
