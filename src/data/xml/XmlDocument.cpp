/*
 * Wraps pugixml so that callers see only nodes, strings and an error text. Parse builds a shared
 * document, and each node handed out carries a share of it beside its raw pointer, so a node stays
 * usable after the XmlDocument is gone.
 */
#include "data/xml/XmlDocument.h"

#include <pugixml.hpp>

namespace quillon {

std::string XmlNode::Name() const {
  const pugi::xml_node node(node_);
  switch (node.type()) {
    case pugi::node_comment:
      return "#comment";
    case pugi::node_pcdata:
      return "#text";
    case pugi::node_cdata:
      return "#cdata-section";
    case pugi::node_document:
      return "#document";
    default:
      // Elements and the declaration carry their own name; an empty XmlNode gives an empty string.
      return node.name();
  }
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
  const pugi::xml_attribute attribute = pugi::xml_node(node_).attribute(std::string(name).c_str());
  // An attribute written as a="" gives an empty string, not null.
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

std::vector<XmlNode> XmlNode::Children() const {
  std::vector<XmlNode> children;
  for (pugi::xml_node child = pugi::xml_node(node_).first_child(); child; child = child.next_sibling()) {
    children.push_back(XmlNode(document_, child.internal_object()));
  }
  return children;
}

XmlDocument XmlDocument::Parse(std::string_view text) {
  XmlDocument result;
  result.document_ = std::make_shared<pugi::xml_document>();
  // The default flags drop declarations and comments, so both are asked for. The buffer is copied,
  // so the text may go away after the call.
  const pugi::xml_parse_result parsed = result.document_->load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_declaration | pugi::parse_comments);
  if (!parsed) {
    // A non-empty error is what makes ok() false.
    result.error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
  }
  return result;
}

std::vector<XmlNode> XmlDocument::Children() const {
  if (!document_) return {};
  return XmlNode(document_, document_->internal_object()).Children();
}

}  // namespace quillon
