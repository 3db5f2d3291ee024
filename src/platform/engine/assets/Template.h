#pragma once

#include <string>

#include "base/Ref.h"
#include "platform/engine/assets/Asset.h"
#include "platform/engine/json/JsonValue.h"

namespace quillon::engine {

class AssetBundle;
class GameObject;

/// A saved hierarchy of objects, read from a template file and instantiated any number of times. It
/// holds the parsed file; references to assets resolve at each instantiation, in its own bundle first.
/// Main thread.
class Template : public Extends<Template, Asset> {
 public:
  static const TypeInfo& StaticType();

  Template() = default;
  /// A template of the document read from `fileName` (named in errors), found in `bundle` if any.
  Template(std::string name, std::string fileName, JsonValue document, Ref<AssetBundle> bundle = nullptr);

  /// The template file's top value: {"objects": [one object]}.
  const JsonValue& Document() const { return document_; }
  /// The file it came from, as errors name it: "ui.bundle:ui/updater.prefab".
  const std::string& FileName() const { return fileName_; }
  /// The bundle it came from, while that is loaded.
  Ref<AssetBundle> Bundle() const;
  /// The object the template stands for where a saved field holds an object, not a template (a part
  /// asset's source model): made on first use, inactive, kept across scene loads, destroyed with the
  /// template.
  Ref<GameObject> Prototype();

 protected:
  void OnDestroyed() override;

 private:
  std::string fileName_;
  JsonValue document_;
  WeakRef<AssetBundle> bundle_;
  Ref<GameObject> prototype_;
};

}  // namespace quillon::engine
