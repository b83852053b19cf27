#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/exceptions.h"
#include "platform/stream.h"

// libxml2's node, document and namespace records, kept out of the includers.
struct _xmlNode;
struct _xmlDoc;
struct _xmlNs;

namespace vorlanth {

// A DOM call that the document cannot carry out: a name that is not a
// qualified XML name, text with characters XML cannot hold, a node of another
// document, a child that is still in a tree.
class EDOMError : public Exception {
 public:
  using Exception::Exception;
};

// The node types the layer hands out, numbered as the W3C DOM numbers them.
enum class TDOMNodeType {
  ntElement = 1,
  ntText = 3,
  ntCDATASection = 4,
  ntEntityReference = 5,
  ntProcessingInstruction = 7,
  ntComment = 8,
  ntDocument = 9,
  ntDocumentType = 10,
  ntOther = 0,
};

class TDOMDocument;

// One attribute of an element as the document holds it; namespace
// declarations are not attributes here.
struct TDOMAttribute {
  std::string NamespaceURI;  // empty when the attribute is in no namespace
  std::string Prefix;
  std::string LocalName;
  std::string Value;
  // The name as written: "prefix:local", or the local name alone.
  std::string QualifiedName() const { return Prefix.empty() ? LocalName : Prefix + ":" + LocalName; }
};

// A node of a document. All texts are UTF-8. A handle keeps the whole
// document alive, so a node detached from the tree stays usable for as long
// as someone holds it. The default handle is "no node": only its bool
// conversion may be asked of it.
class TDOMNode {
 public:
  TDOMNode() = default;

  explicit operator bool() const { return FNode != nullptr; }
  friend bool operator==(const TDOMNode& a, const TDOMNode& b) { return a.FNode == b.FNode; }

  TDOMNodeType NodeType() const;
  // The qualified name as written for elements, the target of a processing
  // instruction, "#text", "#comment" and the like for the other kinds.
  std::string NodeName() const;
  std::string LocalName() const;
  std::string Prefix() const;
  // Empty when the node is in no namespace.
  std::string NamespaceURI() const;
  // The text of text, CDATA, comment and processing-instruction nodes; empty
  // for the others, where setting it has no effect.
  std::string NodeValue() const;
  void SetNodeValue(std::string_view value);

  // Children are visible only below elements and the document node.
  TDOMNode FirstChild() const;
  TDOMNode NextSibling() const;
  TDOMNode ParentNode() const;

  // Element operations. The child must be a detached node of the same
  // document; it becomes the last child. A namespace a new child uses but
  // that is not in scope where it lands is declared on the child.
  void AppendChild(const TDOMNode& child);
  void RemoveChild(const TDOMNode& child);

  // The value of the attribute with this qualified name, if the element has it.
  std::optional<std::string> FindAttribute(std::string_view qualifiedName) const;
  // The same, with the empty text for a missing attribute.
  std::string GetAttribute(std::string_view qualifiedName) const;
  // Every attribute of the element in document order.
  std::vector<TDOMAttribute> Attributes() const;
  // Adds the attribute or replaces the one with the same namespace and local
  // name. In the namespace of namespace declarations, "xmlns:p" replaces the
  // element's declaration of p (or adds one), and every node below that
  // relied on p then resolves it as the serialised text would.
  void SetAttributeNS(std::string_view namespaceURI, std::string_view qualifiedName, std::string_view value);

  // The namespace the prefix stands for at this element, if it is declared.
  std::optional<std::string> LookupNamespaceURI(std::string_view prefix) const;

  TDOMDocument& OwnerDocument() const { return *FDocument; }

 private:
  friend class TDOMDocument;
  TDOMNode(std::shared_ptr<TDOMDocument> document, _xmlNode* node) : FDocument(std::move(document)), FNode(node) {}
  _xmlNode* Element() const;  // FNode, or EDOMError when it is not an element

  std::shared_ptr<TDOMDocument> FDocument;
  _xmlNode* FNode = nullptr;
};

// A parsed XML document. It owns its tree and every node ever detached from
// it or created for it, and frees them all together when the last handle
// goes.
class TDOMDocument : public std::enable_shared_from_this<TDOMDocument> {
 public:
  TDOMDocument(const TDOMDocument&) = delete;
  TDOMDocument& operator=(const TDOMDocument&) = delete;
  ~TDOMDocument();

  TDOMNode DocumentNode();
  TDOMNode CreateElementNS(std::string_view namespaceURI, std::string_view qualifiedName);
  TDOMNode CreateTextNode(std::string_view text);

  // Writes the document as UTF-8 text without an XML declaration, every node
  // in document order.
  void SaveToStream(TStream& stream) const;

 private:
  friend class TDOMImplementation;
  friend class TDOMNode;
  explicit TDOMDocument(_xmlDoc* document) : FDocument(document) {}

  TDOMNode Wrap(_xmlNode* node) { return node ? TDOMNode(shared_from_this(), node) : TDOMNode(); }
  bool IsInTree(_xmlNode* node) const;
  _xmlNs* NamespaceForDetachedNode(_xmlNode* node, std::string_view prefix, std::string_view namespaceURI);
  _xmlNs* NamespaceInScope(_xmlNode* element, std::string_view prefix, std::string_view namespaceURI);
  void ResolveNamespaces(_xmlNode* subtree);
  void RebindPrefix(_xmlNode* element, const std::string& prefix);

  _xmlDoc* FDocument;
  // Roots of subtrees outside the tree: created and not yet appended, or removed.
  std::unordered_set<_xmlNode*> FDetached;
  // Namespaces of detached nodes, which have no declaration in scope yet.
  std::vector<_xmlNs*> FDetachedNamespaces;
};

// The parser. Input is untrusted: it reads nothing but the given bytes (no
// network, no external entity, no external DTD), substitutes no entity and
// keeps the parser's limits on depth and entity expansion.
class TDOMImplementation {
 public:
  // The process's one implementation, set up on first use.
  static TDOMImplementation& Default();

  // The parsed document, or null when the bytes are not a namespace-well-formed
  // XML document. Text nodes of whitespace only are dropped.
  std::shared_ptr<TDOMDocument> ParseDocument(std::span<const std::uint8_t> bytes);

 private:
  TDOMImplementation();
};

}  // namespace vorlanth
