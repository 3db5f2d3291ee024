/*
 * Builds lookup tables of configuration entries from XML. InitXml empties the table and reads the
 * file; LoadXml takes the entry class from the root's type attribute, creates one entry per child
 * and lets LoadData fill it. GetConfig then looks up by exact class and by id, so it finds nothing
 * until a document has been loaded.
 */
#include "environment/runner/XmlConfigManager.h"

#include <charconv>

#include "base/Text.h"
#include "content/files/FileSystem.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace Debug = engine::Debug;

const TypeInfo& ProcessDataBase::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ProcessDataBase, Object>("Quillon.Enviroment.ProcessDataBase").Build();
  return type;
}

const TypeInfo& XmlConfigBase::StaticType() {
  static const TypeInfo type = ClassBuilder<XmlConfigBase, Object>("Quillon.Enviroment.XmlConfigBase")
                                   .Field("ID", &XmlConfigBase::ID)
                                   .Build();
  return type;
}

void XmlConfigBase::LoadData(const XmlNode& data) {
  if (const std::optional<std::string> id = data.Attribute("id")) {
    int32_t value = 0;
    const char* end = id->data() + id->size();
    // The whole attribute must be one number in range: "12" gives 12, while "12a", " 12" or a
    // value too large for 32 bits leaves ID as it was, 0 for a new entry.
    if (const auto [at, error] = std::from_chars(id->data(), end, value); error == std::errc() && at == end) {
      ID = value;
    }
  }
  // ID is set before this hook, so a derived kind can use it while reading its own data.
  OnLoadData(data);
}

const TypeInfo* XmlConfigBase::CreateTypeByName(std::string_view className) {
  // Only entry kinds: the file chooses among them, never among the system's other classes.
  const auto isEntryKind = [](const TypeInfo* type) {
    return type != nullptr && type->IsClass() && type->create != nullptr && type->DerivesFrom(StaticType());
  };
  // A match on this first lookup wins; the second may offer several classes, and the first entry
  // kind among them is taken.
  if (const TypeInfo* type = TypeRegistry::Find(className); isEntryKind(type)) return type;
  for (const TypeInfo* type : TypeRegistry::FindByName(className)) {
    if (isEntryKind(type)) return type;
  }
  return nullptr;
}

const TypeInfo& XmlConfigManager::StaticType() {
  static const TypeInfo type =
      ClassBuilder<XmlConfigManager, Singleton<XmlConfigManager>>("Quillon.Enviroment.XmlConfigManager")
          .Build();
  return type;
}

void XmlConfigManager::InitXml() {
  // Cleared before the read, so a file that cannot be read leaves an empty table rather than old
  // entries.
  allXmlDic.clear();
  const std::string path = "xml/enviroment.xml";
  const NullableString text = FileSystem::ReadAllText(path);
  if (!text) {
    Debug::LogError("Failed to read file: " + path);
    return;
  }
  LoadXml(*text, "enviroment");
}

void XmlConfigManager::LoadXml(std::string_view content, const std::string& filename) {
  const XmlDocument document = XmlDocument::Parse(content);
  if (!document.ok()) {
    Debug::LogError(Format("XmlConfigManager: Load Xml Fail!->{0}, E:{1}", filename, document.error));
    return;
  }
  // The root is the first node after the document's first (the declaration) that is no comment.
  const std::vector<XmlNode> top = document.Children();
  XmlNode root;
  // With a declaration, a comment and the root element, the search skips index 0, passes the
  // comment at 1 and stops at 2.
  for (size_t i = 1; i < top.size() && !root; ++i) {
    if (top[i].Name() != "#comment") root = top[i];
  }
  const std::string typeName = root ? root.Attribute("type").value_or("") : std::string();
  const TypeInfo* type = XmlConfigBase::CreateTypeByName(typeName);
  if (type == nullptr) {
    Debug::LogError(Format("XmlConfigManager: {0} Root Type Wrong!->{1}", filename, typeName));
    return;
  }
  Entries& entries = allXmlDic[type];
  for (const XmlNode& child : root.Children()) {
    if (child.Name() == "#comment") continue;
    const Ref<XmlConfigBase> entry = type->create().As<XmlConfigBase>();
    entry->LoadData(child);
    if (entries.contains(entry->ID)) {
      Debug::LogWarning(Format("XmlConfigManager: {0} Xml ID has Exited!->{1}", filename, entry->ID));
    }
    // A repeated id is logged and the later child replaces the earlier one. Children without a
    // usable id meet under 0 in the same way, unless their OnLoadData sets ID.
    entries.insert_or_assign(entry->ID, entry);
  }
}

Ref<XmlConfigBase> XmlConfigManager::GetConfig(const TypeInfo& type, int32_t id) const {
  const auto table = allXmlDic.find(&type);
  if (table == allXmlDic.end()) return nullptr;
  const auto found = table->second.find(id);
  return found == table->second.end() ? nullptr : found->second;
}

}  // namespace quillon
