#pragma once
/// A read-only XML document: the declaration, comments, elements and their attributes as a node tree.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace quillon {

/// One node of a parsed document; it keeps the document alive. Names follow the usual document model:
/// an element by its tag, the declaration "xml", a comment "#comment", text "#text". Any thread may own
/// one, one thread at a time.
class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const noexcept { return node_ != nullptr; }
  std::string Name() const;
  /// The attribute's text, or null when the node has no attribute of that name.
  std::optional<std::string> Attribute(std::string_view name) const;
  std::vector<XmlNode> Children() const;

 private:
  friend class XmlDocument;
  XmlNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node)
      : document_(std::move(document)), node_(node) {}

  std::shared_ptr<pugi::xml_document> document_;
  pugi::xml_node_struct* node_ = nullptr;
};

/// Parses text into a document; a failure is a message, not an exception.
class XmlDocument {
 public:
  /// The parsed document; on failure `error` holds the parser's message and its offset.
  static XmlDocument Parse(std::string_view text);

  bool ok() const noexcept { return error.empty(); }
  /// The document's top-level nodes, declaration and comments included.
  std::vector<XmlNode> Children() const;

  std::string error;

 private:
  std::shared_ptr<pugi::xml_document> document_;
};

}  // namespace quillon
