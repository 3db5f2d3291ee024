#pragma once
/// The sprite table: the images that texts carry inline, by id, by sprite name and by bracketed token.

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/bundles/AssetBundleInfo.h"
#include "platform/engine/ui/Sprite.h"
#include "ui/richtext/TextPattern.h"

namespace quillon {

/// One table entry as the file gives it; entries that omit count, interval or loop keep these defaults.
struct SpriteInfoRecord {
  int32_t spriteID = 0;
  std::string name;
  /// The token that stands for the entry in bracketed text.
  std::string show;
  /// Frames; 2 or more animate, through the sprites name_1 to name_count.
  int32_t count = 1;
  /// Seconds a frame.
  float interval = 0.2f;
  /// Starts again at frame 1 after the last; otherwise stays on the last.
  bool loop = true;
};

/// One entry of the table, shared by the table and the widgets that show it.
class SpriteInfo final : public Extends<SpriteInfo, Object>, public SpriteInfoRecord {
 public:
  static const TypeInfo& StaticType();
  SpriteInfo() = default;
  explicit SpriteInfo(SpriteInfoRecord record) : SpriteInfoRecord(std::move(record)) {}
};

/// The table file's document: {"list": [...]}.
struct SpriteInfoList {
  std::vector<SpriteInfoRecord> list;
};

/// Loads table files and their sprites, and turns "[token]" texts into the rich-text widget's image
/// placeholders. Loading only adds and overrides. Main thread only.
class SpriteInfoManager final : public Extends<SpriteInfoManager, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The shared table, made empty at first use; the rich-text widget reads only this one.
  static const Ref<SpriteInfoManager>& Instance();

  OrderedMap<int32_t, Ref<SpriteInfo>> spriteInfoDict;
  OrderedMap<std::string, Ref<engine::Sprite>> spriteDict;
  OrderedMap<std::string, int32_t> showDict;
  /// The placeholder size during one conversion; -1 outside.
  int32_t imageSize = -1;

  /// A token in brackets: word characters of any script, or "#"; group 1 is the token.
  static const TextPattern& SHOW_REGEX();

  /// Adds the entries of the table file at the logical `path`, with their sprites from `bundleInfo`. A
  /// missing or empty file logs an error and changes nothing; bad JSON, a missing "list" or a missing bundle
  /// throws.
  void LoadFromJson(const std::string& path, const Ref<AssetBundleInfo>& bundleInfo);
  Ref<SpriteInfo> GetSpriteInfoByID(int32_t id) const;
  Ref<engine::Sprite> GetSprite(const std::string& name) const;
  /// The text with every known "[token]" replaced by "<quad id=N />" (or with " size=S" when size ≥ 1) and
  /// every unknown one by the bare token.
  std::string ConvertShowText(const std::string& showtxt, int32_t size);
  /// The replacement of one bracketed token given as its matched text ("[token]"), as if no size were
  /// given; a text that holds no token comes back unchanged.
  std::string ConvertMatch(const std::string& match) const;

 private:
  std::u16string Replacement(std::u16string_view token, int32_t size) const;
  void Register(const SpriteInfoRecord& record, AssetBundleInfo& bundle);
};

const TypeInfo& DescribeType(TypeTag<SpriteInfoRecord>);
const TypeInfo& DescribeType(TypeTag<SpriteInfoList>);

}  // namespace quillon
