#pragma once

#include "platform/engine/json/JsonFields.h"

namespace quillon::engine {

class AssetBundle;

/// Reads Ref fields that name assets by path, {"asset": "ui/icon.png"}, or hold null. The path is
/// looked up among the loaded bundles, the file's own bundle first; an asset that is not loaded reads as
/// null with a warning, so that a missing dependency does not fail the load. A GameObject or Transform
/// field that names a template holds the template's prototype object. A curve field holds its curve in
/// place, {"keys": [[time, value], ...]}. Main thread.
class AssetReferenceReader : public JsonReferenceReader {
 public:
  AssetReferenceReader(std::string_view fileName, AssetBundle* bundle)
      : fileName_(fileName), bundle_(bundle) {}

  void ReadReference(const JsonValue& value, const TypeInfo& type, void* slot,
                     std::string_view path) override;

 protected:
  /// Reads a reference this reader does not know, {"ref": id} in scenes; the base refuses it.
  virtual void ReadOther(const JsonValue& value, const TypeInfo& type, void* slot, std::string_view path);
  /// Stores `object` in a slot of `type`, or fails naming the path when it is of another type.
  void Store(const Ref<Object>& object, const TypeInfo& type, void* slot, std::string_view path) const;

  std::string_view fileName_;

 private:
  AssetBundle* bundle_;
};

}  // namespace quillon::engine
