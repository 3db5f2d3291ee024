#pragma once
/// A table of configuration entries read from XML files: one entry per child of the root element, by
/// entry class and id.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "core/singleton/Singleton.h"
#include "data/xml/XmlDocument.h"
#include "environment/runner/Process.h"

namespace quillon {

/// The argument of an entry's GetProcess; it carries nothing itself.
class ProcessDataBase : public Extends<ProcessDataBase, Object> {
 public:
  static const TypeInfo& StaticType();
};

/// One configuration entry; kinds derive from it, register and have a parameterless constructor. Main
/// thread.
class XmlConfigBase : public Extends<XmlConfigBase, Object> {
 public:
  static const TypeInfo& StaticType();

  int32_t ID = 0;

  /// Takes the "id" attribute when it reads as an integer, then the kind's own data.
  void LoadData(const XmlNode& data);
  virtual void OnLoadData(const XmlNode& /*data*/) {}
  virtual Ref<Process> GetProcess(const Ref<ProcessDataBase>& /*args*/) { return nullptr; }
  /// The entry kind of that name (full or short), or null for a name that is no entry kind.
  static const TypeInfo* CreateTypeByName(std::string_view className);
};

/// Main thread.
class XmlConfigManager final : public Extends<XmlConfigManager, Singleton<XmlConfigManager>> {
 public:
  static const TypeInfo& StaticType();

  using Entries = OrderedMap<int32_t, Ref<XmlConfigBase>>;
  OrderedMap<const TypeInfo*, Entries> allXmlDic;
  std::array<std::string, 1> xmlFileNames{"enviroment.xml"};

  /// Reads "xml/enviroment.xml" through the file system into a fresh table.
  void InitXml();
  /// Adds the entries of one document; errors are logged and leave the table as it was.
  void LoadXml(std::string_view content, const std::string& filename);
  Ref<XmlConfigBase> GetConfig(const TypeInfo& type, int32_t id) const;
  template <class T>
  Ref<T> GetConfig(int32_t id) const {
    return GetConfig(T::StaticType(), id).template As<T>();
  }
};

}  // namespace quillon
