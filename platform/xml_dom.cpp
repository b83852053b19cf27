/*
 * Wraps libxml2 trees as a small DOM. TDOMImplementation parses bytes into a TDOMDocument, which
 * owns the xmlDoc and creates nodes; TDOMNode pairs a raw xmlNode with its document to read and
 * edit it. Nodes that are created, or removed from the tree, wait in the document's FDetached set
 * until appended, and namespaces made for them are kept in FDetachedNamespaces; the destructor
 * frees both. When a subtree enters the tree, or a prefix is declared anew, namespace pointers are
 * rebound to declarations in scope, so the tree means what its serialised text would. Names and
 * text are checked before they enter the tree.
 */
#include "platform/xml_dom.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <climits>
#include <new>
#include <utility>

#include "platform/scope_guard.h"

namespace vorlanth {

namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
// Prefix declarations are attributes in this namespace; SetAttributeNS requires it for them.
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// No network, no substitution of entities, no DTD loading, and the default
// limits on depth and entity amplification (no XML_PARSE_HUGE).
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The pointer lives only as long as text, so a temporary argument lasts only until the end of the
// call it appears in.
const xmlChar* Xml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// A null pointer, which libxml2 uses for a missing name or content, becomes an empty string.
std::string Text(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : std::string(); }

// libxml2 stores "no prefix" as null.
const xmlChar* PrefixOrNull(const std::string& prefix) { return prefix.empty() ? nullptr : Xml(prefix); }

std::string PrefixOf(const xmlNs* ns) { return ns ? Text(ns->prefix) : std::string(); }

// Example: prefix "p" and local name "item" give "p:item"; with no namespace or an empty prefix,
// just "item".
std::string QualifiedName(const xmlNs* ns, const xmlChar* localName) {
  const std::string prefix = PrefixOf(ns);
  return prefix.empty() ? Text(localName) : prefix + ":" + Text(localName);
}

// Splits at the first colon only: "a:b" gives {"a", "b"}, and a name without a colon gives an
// empty prefix.
std::pair<std::string, std::string> SplitQualifiedName(std::string_view qualifiedName) {
  const auto colon = qualifiedName.find(':');
  if (colon == std::string_view::npos) return {std::string(), std::string(qualifiedName)};
  return {std::string(qualifiedName.substr(0, colon)), std::string(qualifiedName.substr(colon + 1))};
}

void CheckQualifiedName(std::string_view qualifiedName) {
  const std::string name(qualifiedName);
  // An embedded NUL is checked first, because libxml2 reads the name only up to it.
  if (name.empty() || name.find('\0') != std::string::npos || xmlValidateQName(Xml(name), 0) != 0) {
    throw EDOMError("\"" + name + "\" is not a qualified XML name");
  }
}

// Text must be UTF-8 of characters that XML 1.0 can carry; anything else
// would serialise into a document that no parser accepts.
void CheckXmlText(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    // length tells xmlGetUTF8Char how many bytes it may read, capped at 4, the longest UTF-8
    // sequence; on return it holds the bytes used.
    int length = static_cast<int>(std::min<std::size_t>(text.size() - i, 4));
    const int c = xmlGetUTF8Char(bytes + i, &length);
    const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    // A malformed sequence gives a negative value, which is not allowed; the length test keeps the
    // loop from stalling.
    if (!allowed || length <= 0) throw EDOMError("The text holds a character that XML does not allow");
    i += static_cast<std::size_t>(length);
  }
}

bool IsWhitespaceOnly(const xmlChar* text) {
  // A null text counts as whitespace only.
  for (const xmlChar* p = text; p && *p; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
  }
  return true;
}

// The next node after node in document order within root's subtree, walking
// only into elements (an entity reference's children belong to its entity).
xmlNode* NextInSubtree(xmlNode* node, const xmlNode* root) {
  // Only elements are entered; the children of other nodes, such as an entity reference's, are
  // skipped.
  if (node->type == XML_ELEMENT_NODE && node->children) return node->children;
  // Climbs until some ancestor has a next sibling; reaching root ends the walk, so root's own
  // siblings are never visited.
  while (node != root) {
    if (node->next) return node->next;
    node = node->parent;
  }
  return nullptr;
}

void DropWhitespaceText(xmlDoc* document) {
  // Each top-level node of the document is walked as its own subtree.
  for (xmlNode* top = document->children; top; top = top->next) {
    for (xmlNode* node = top; node;) {
      // next is found before node may be freed.
      xmlNode* next = NextInSubtree(node, top);
      if (node->type == XML_TEXT_NODE && IsWhitespaceOnly(node->content)) {
        // A text node has no children, so next does not lie below it.
        xmlUnlinkNode(node);
        xmlFreeNode(node);
      }
      node = next;
    }
  }
}

// An attribute's value with entity references left as written: expanding
// them here would undo the parser's refusal to substitute entities.
std::string AttributeValue(const xmlAttr* attribute) {
  std::string value;
  for (const xmlNode* part = attribute->children; part; part = part->next) {
    // Example: an attribute written as "a&e;b" gives back "a&e;b", not the entity's text.
    if (part->type == XML_ENTITY_REF_NODE) {
      value += "&" + Text(part->name) + ";";
    } else {
      value += Text(part->content);
    }
  }
  return value;
}

// The program never needs an external resource while parsing, so every
// request for one is refused, whatever the document declares.
xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// Installed as the structured error handler so parse errors are dropped; ParseDocument decides by
// the context's well-formedness flags.
void IgnoreParseError(void*, xmlErrorPtr) {}

}  // namespace

// ---- TDOMNode ----

TDOMNodeType TDOMNode::NodeType() const {
  // libxml2 node kinds with no counterpart here, such as attributes and entity declarations, are
  // reported as ntOther.
  switch (FNode->type) {
    case XML_ELEMENT_NODE:
      return TDOMNodeType::ntElement;
    case XML_TEXT_NODE:
      return TDOMNodeType::ntText;
    case XML_CDATA_SECTION_NODE:
      return TDOMNodeType::ntCDATASection;
    case XML_ENTITY_REF_NODE:
      return TDOMNodeType::ntEntityReference;
    case XML_PI_NODE:
      return TDOMNodeType::ntProcessingInstruction;
    case XML_COMMENT_NODE:
      return TDOMNodeType::ntComment;
    case XML_DOCUMENT_NODE:
      return TDOMNodeType::ntDocument;
    case XML_DTD_NODE:
      return TDOMNodeType::ntDocumentType;
    default:
      return TDOMNodeType::ntOther;
  }
}

std::string TDOMNode::NodeName() const {
  switch (FNode->type) {
    case XML_ELEMENT_NODE:
      return QualifiedName(FNode->ns, FNode->name);
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    case XML_DOCUMENT_NODE:
      return "#document";
    default:
      // Other kinds, such as processing instructions and entity references, give libxml2's own
      // name for them: the target or the entity's name.
      return Text(FNode->name);
  }
}

// Only elements report a local name, a prefix or a namespace; every other kind gives an empty
// string.
std::string TDOMNode::LocalName() const { return FNode->type == XML_ELEMENT_NODE ? Text(FNode->name) : std::string(); }

std::string TDOMNode::Prefix() const { return FNode->type == XML_ELEMENT_NODE ? PrefixOf(FNode->ns) : std::string(); }

std::string TDOMNode::NamespaceURI() const {
  return FNode->type == XML_ELEMENT_NODE && FNode->ns ? Text(FNode->ns->href) : std::string();
}

std::string TDOMNode::NodeValue() const {
  switch (FNode->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return Text(FNode->content);
    default:
      return std::string();
  }
}

void TDOMNode::SetNodeValue(std::string_view value) {
  // Only text nodes can be set; CDATA sections, comments and the like are refused.
  if (FNode->type != XML_TEXT_NODE) throw EDOMError("Only the value of a text node can be set");
  CheckXmlText(value);
  // The value is checked first, so text that XML cannot carry never reaches the node.
  xmlNodeSetContent(FNode, Xml(std::string(value)));
}

TDOMNode TDOMNode::FirstChild() const {
  // Only elements and the document have their children walked; any other node reports none.
  if (FNode->type != XML_ELEMENT_NODE && FNode->type != XML_DOCUMENT_NODE) return {};
  return FDocument->Wrap(FNode->children);
}

TDOMNode TDOMNode::NextSibling() const {
  // The document node reports no siblings and no parent, whatever libxml2 links it to.
  if (FNode->type == XML_DOCUMENT_NODE) return {};
  return FDocument->Wrap(FNode->next);
}

TDOMNode TDOMNode::ParentNode() const {
  if (FNode->type == XML_DOCUMENT_NODE) return {};
  return FDocument->Wrap(FNode->parent);
}

xmlNode* TDOMNode::Element() const {
  // An empty handle is refused too, so element operations raise instead of touching a null node.
  if (!FNode || FNode->type != XML_ELEMENT_NODE) throw EDOMError("The operation needs an element");
  return FNode;
}

void TDOMNode::AppendChild(const TDOMNode& child) {
  xmlNode* parent = Element();
  // !child catches an empty handle; a node of another document cannot be moved in.
  if (!child || child.FDocument != FDocument) throw EDOMError("The node to append belongs to another document");
  xmlNode* node = child.FNode;
  TDOMDocument& document = *FDocument;
  // Only detached nodes, created or removed and not yet appended, can be appended, so a node never
  // stands in two places.
  if (!document.FDetached.contains(node)) throw EDOMError("The node to append is still in a tree");
  // Example: appending A to its own child B would make A its own ancestor; the walk up from B
  // meets A and refuses.
  for (const xmlNode* up = parent; up; up = up->parent) {
    if (up == node) throw EDOMError("A node cannot become a child of its own descendant");
  }
  // Linked by hand: xmlAddChild would merge a text node into a text sibling
  // and free it while a handle may still point at it.
  node->parent = parent;
  node->next = nullptr;
  node->prev = parent->last;
  if (parent->last) {
    parent->last->next = node;
  } else {
    parent->children = node;
  }
  parent->last = node;
  document.FDetached.erase(node);
  // Namespaces are resolved only when the parent is in the document; a subtree built while
  // detached is resolved as a whole when it enters the tree.
  if (!document.IsInTree(parent)) return;
  // If resolving throws, the node is unlinked and goes back to FDetached, so it does not stay
  // half-linked and is still freed by the document.
  TScopeGuard detachOnFailure([node, &document] {
    xmlUnlinkNode(node);
    document.FDetached.insert(node);
  });
  document.ResolveNamespaces(node);
  detachOnFailure.Dismiss();
}

void TDOMNode::RemoveChild(const TDOMNode& child) {
  xmlNode* parent = Element();
  // Only a direct child of this element can be removed.
  if (!child || child.FDocument != FDocument || child.FNode->parent != parent) {
    throw EDOMError("The node to remove is not a child of this element");
  }
  xmlUnlinkNode(child.FNode);
  // The removed subtree is now freed by the document's destructor unless it is appended again.
  FDocument->FDetached.insert(child.FNode);
}

std::optional<std::string> TDOMNode::FindAttribute(std::string_view qualifiedName) const {
  // Matching is by the prefixed name, not by namespace: "p:a" finds an attribute only while its
  // namespace carries prefix p.
  for (const xmlAttr* attribute = Element()->properties; attribute; attribute = attribute->next) {
    if (QualifiedName(attribute->ns, attribute->name) == qualifiedName) return AttributeValue(attribute);
  }
  return std::nullopt;
}

std::string TDOMNode::GetAttribute(std::string_view qualifiedName) const {
  // A missing attribute and an empty one both give an empty string; FindAttribute tells them
  // apart.
  return FindAttribute(qualifiedName).value_or(std::string());
}

std::vector<TDOMAttribute> TDOMNode::Attributes() const {
  std::vector<TDOMAttribute> attributes;
  for (const xmlAttr* attribute = Element()->properties; attribute; attribute = attribute->next) {
    attributes.push_back({attribute->ns ? Text(attribute->ns->href) : std::string(), PrefixOf(attribute->ns),
                          Text(attribute->name), AttributeValue(attribute)});
  }
  return attributes;
}

void TDOMNode::SetAttributeNS(std::string_view namespaceURI, std::string_view qualifiedName, std::string_view value) {
  xmlNode* element = Element();
  // All checks run before any change, so a refused call leaves the element as it was.
  CheckQualifiedName(qualifiedName);
  CheckXmlText(value);
  const auto [prefix, localName] = SplitQualifiedName(qualifiedName);
  const std::string text(value);
  TDOMDocument& document = *FDocument;

  // Any sign of a prefix declaration goes this way: the xmlns namespace, the xmlns prefix or the
  // bare name xmlns. Only xmlns:p in the xmlns namespace with a nonempty value is accepted, so
  // default-namespace declarations are refused.
  if (namespaceURI == kXmlnsNamespace || prefix == "xmlns" || qualifiedName == "xmlns") {
    if (namespaceURI != kXmlnsNamespace || prefix != "xmlns" || localName == "xml" || localName == "xmlns" ||
        value.empty()) {
      throw EDOMError("\"" + std::string(qualifiedName) + "\" is not a namespace declaration this DOM can make");
    }
    // An existing declaration of the prefix on this element is rewritten in place rather than
    // duplicated.
    for (xmlNs* declaration = element->nsDef; declaration; declaration = declaration->next) {
      if (PrefixOf(declaration) == localName) {
        // Every node bound to this declaration follows it, as it would when
        // the serialised text is read again.
        xmlFree(const_cast<xmlChar*>(declaration->href));
        declaration->href = xmlStrdup(Xml(text));
        return;
      }
    }
    if (!xmlNewNs(element, Xml(text), Xml(localName))) throw std::bad_alloc();
    // Nodes in this subtree that used the prefix through a declaration further up now point to the
    // new one.
    document.RebindPrefix(element, localName);
    return;
  }

  xmlNs* ns = nullptr;
  // A namespaced attribute must have a prefix, because attributes never take the default
  // namespace.
  if (!namespaceURI.empty()) {
    if (prefix.empty()) throw EDOMError("An attribute in a namespace needs a prefix");
    // In the tree the prefix must resolve to this namespace or be declared on the element. A
    // detached element gets a free-standing namespace, which ResolveNamespaces declares when the
    // element enters the tree.
    ns = document.IsInTree(element) ? document.NamespaceInScope(element, prefix, namespaceURI)
                                    : document.NamespaceForDetachedNode(element, prefix, namespaceURI);
  } else if (!prefix.empty()) {
    throw EDOMError("The prefix of \"" + std::string(qualifiedName) + "\" needs a namespace");
  }
  // xmlSetNsProp replaces an attribute with the same name and namespace, or adds a new one.
  if (!xmlSetNsProp(element, ns, Xml(localName), Xml(text))) throw std::bad_alloc();
}

std::optional<std::string> TDOMNode::LookupNamespaceURI(std::string_view prefix) const {
  xmlNode* element = Element();
  const std::string prefixText(prefix);
  // An empty prefix searches for the default namespace, which libxml2 represents as a null prefix.
  const xmlNs* found = xmlSearchNs(FDocument->FDocument, element, PrefixOrNull(prefixText));
  if (!found) return std::nullopt;
  return Text(found->href);
}

// ---- TDOMDocument ----

TDOMDocument::~TDOMDocument() {
  // Detached nodes go first: freeing them consults the document's name dictionary.
  for (xmlNode* node : FDetached) xmlFreeNode(node);
  xmlFreeDoc(FDocument);
  // Only now, as no node that might point at them is left.
  for (xmlNs* ns : FDetachedNamespaces) xmlFreeNs(ns);
}

// The xmlDoc is wrapped as a node so the tree can be walked from the top with FirstChild.
TDOMNode TDOMDocument::DocumentNode() { return Wrap(reinterpret_cast<xmlNode*>(FDocument)); }

TDOMNode TDOMDocument::CreateElementNS(std::string_view namespaceURI, std::string_view qualifiedName) {
  CheckQualifiedName(qualifiedName);
  // Elements without a namespace are refused, so every created element has an xmlNs.
  if (namespaceURI.empty()) throw EDOMError("Elements are created in a namespace");
  const auto [prefix, localName] = SplitQualifiedName(qualifiedName);
  // The node is created without a namespace; NamespaceForDetachedNode then supplies one for the
  // prefix.
  xmlNode* node = xmlNewDocNode(FDocument, nullptr, Xml(localName), nullptr);
  if (!node) throw std::bad_alloc();
  // Recorded before the namespace lookup, so the destructor still frees the node if that lookup
  // throws.
  FDetached.insert(node);
  node->ns = NamespaceForDetachedNode(node, prefix, namespaceURI);
  return Wrap(node);
}

TDOMNode TDOMDocument::CreateTextNode(std::string_view text) {
  CheckXmlText(text);
  xmlNode* node = xmlNewDocText(FDocument, Xml(std::string(text)));
  if (!node) throw std::bad_alloc();
  FDetached.insert(node);
  return Wrap(node);
}

void TDOMDocument::SaveToStream(TStream& stream) const {
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), &xmlBufferFree);
  if (!buffer) throw std::bad_alloc();
  // XML_SAVE_NO_DECL leaves out the XML declaration, and the output is encoded as UTF-8.
  xmlSaveCtxtPtr context = xmlSaveToBuffer(buffer.get(), "UTF-8", XML_SAVE_NO_DECL);
  if (!context) throw EDOMError("The document cannot be serialised");
  const long written = xmlSaveDoc(context, FDocument);
  // xmlSaveClose runs before written is tested, so the context is closed on failure too.
  if (xmlSaveClose(context) < 0 || written < 0) throw EDOMError("The document cannot be serialised");
  // The buffer is freed by its unique_ptr even when WriteBuffer raises EWriteError.
  stream.WriteBuffer(xmlBufferContent(buffer.get()), static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

// A node is in the tree exactly when its chain of parents ends at the xmlDoc; a detached node's
// chain ends elsewhere.
bool TDOMDocument::IsInTree(xmlNode* node) const {
  while (node->parent) node = node->parent;
  return node == reinterpret_cast<xmlNode*>(FDocument);
}

xmlNs* TDOMDocument::NamespaceForDetachedNode(xmlNode* node, std::string_view prefix, std::string_view namespaceURI) {
  // The xml prefix may name only its fixed namespace, which xmlSearchNs finds; xmlns is never
  // accepted as the prefix of an element or attribute.
  if (prefix == "xml" || prefix == "xmlns") {
    if (prefix == "xmlns" || namespaceURI != kXmlNamespace) {
      throw EDOMError("The prefix \"" + std::string(prefix) + "\" is reserved");
    }
    return xmlSearchNs(FDocument, node, Xml("xml"));
  }
  // Namespaces for detached nodes are shared per prefix and URI, so repeated creations reuse one
  // xmlNs.
  for (xmlNs* ns : FDetachedNamespaces) {
    if (PrefixOf(ns) == prefix && Text(ns->href) == namespaceURI) return ns;
  }
  // Made with no owning element, so it lives in FDetachedNamespaces and is freed by the destructor
  // only after every node.
  xmlNs* ns = xmlNewNs(nullptr, Xml(std::string(namespaceURI)), PrefixOrNull(std::string(prefix)));
  if (!ns) throw std::bad_alloc();
  FDetachedNamespaces.push_back(ns);
  return ns;
}

xmlNs* TDOMDocument::NamespaceInScope(xmlNode* element, std::string_view prefix, std::string_view namespaceURI) {
  // Reserved prefixes get the same checks and lookup as for detached nodes.
  if (prefix == "xml" || prefix == "xmlns") return NamespaceForDetachedNode(element, prefix, namespaceURI);
  const std::string prefixText(prefix);
  xmlNs* found = xmlSearchNs(FDocument, element, PrefixOrNull(prefixText));
  if (found && Text(found->href) == namespaceURI) return found;
  // Declaring the prefix here when it means something else in scope would
  // move this element or its other attributes into another namespace.
  if (found) throw EDOMError("The prefix \"" + prefixText + "\" is bound to another namespace here");
  // No declaration of the prefix is in scope, so it is declared on this element.
  xmlNs* declared = xmlNewNs(element, Xml(std::string(namespaceURI)), PrefixOrNull(prefixText));
  if (!declared) throw std::bad_alloc();
  return declared;
}

// Gives every element and attribute of a subtree that has just entered the
// tree a namespace that is declared in scope, declaring it on the node itself
// where the tree has none with that prefix.
void TDOMDocument::ResolveNamespaces(xmlNode* subtree) {
  const auto resolve = [this](xmlNode* element, xmlNs* ns) -> xmlNs* {
    // A node with no namespace needs no declaration, and neither does the xml prefix, which is
    // always in scope.
    if (!ns || xmlStrEqual(ns->prefix, Xml("xml"))) return ns;
    xmlNs* found = xmlSearchNs(FDocument, element, ns->prefix);
    // The pointer already is the declaration in scope.
    if (found == ns) return ns;
    // An equal declaration in scope, such as one on the new parent, is used in place of a detached
    // namespace.
    if (found && xmlStrEqual(found->href, ns->href)) return found;
    // A different binding of the prefix on this very element cannot be shadowed, so the operation
    // fails. A binding further up is shadowed by declaring the prefix here.
    for (const xmlNs* own = element->nsDef; own; own = own->next) {
      if (xmlStrEqual(own->prefix, ns->prefix)) {
        throw EDOMError("The prefix \"" + PrefixOf(ns) + "\" is bound to another namespace here");
      }
    }
    // Example: appending p:x in namespace U under a parent where p is not declared puts xmlns:p=U
    // on p:x itself.
    xmlNs* declared = xmlNewNs(element, ns->href, ns->prefix);
    if (!declared) throw std::bad_alloc();
    return declared;
  };
  for (xmlNode* node = subtree; node; node = NextInSubtree(node, subtree)) {
    if (node->type != XML_ELEMENT_NODE) continue;
    // Elements are visited in document order, so a declaration added to an element is found by its
    // descendants' lookups.
    node->ns = resolve(node, node->ns);
    for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
      attribute->ns = resolve(node, attribute->ns);
    }
  }
}

// After a new declaration of prefix on element, the nodes below that use the
// prefix mean the new namespace, as they would in the serialised text.
void TDOMDocument::RebindPrefix(xmlNode* element, const std::string& prefix) {
  // The walk includes the element itself, whose own name or attributes may use the prefix.
  for (xmlNode* node = element; node; node = NextInSubtree(node, element)) {
    if (node->type != XML_ELEMENT_NODE) continue;
    // xmlSearchNs now finds the new declaration for every node that no nearer declaration shadows.
    if (node->ns && PrefixOf(node->ns) == prefix) node->ns = xmlSearchNs(FDocument, node, Xml(prefix));
    for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
      if (attribute->ns && PrefixOf(attribute->ns) == prefix) {
        attribute->ns = xmlSearchNs(FDocument, node, Xml(prefix));
      }
    }
  }
}

// ---- TDOMImplementation ----

TDOMImplementation::TDOMImplementation() {
  // The loader set here applies to every parse in the process, so it is installed once, before any
  // parse.
  xmlInitParser();
  xmlSetExternalEntityLoader(RefuseExternalEntity);
}

TDOMImplementation& TDOMImplementation::Default() {
  // Constructed once, on first use, so the parser setup also runs only once.
  static TDOMImplementation implementation;
  return implementation;
}

std::shared_ptr<TDOMDocument> TDOMImplementation::ParseDocument(std::span<const std::uint8_t> bytes) {
  // Empty input, and input too long for libxml2's int length, give null like any malformed
  // document.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(
      xmlCreateMemoryParserCtxt(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())),
      &xmlFreeParserCtxt);
  if (!context) return nullptr;
  xmlCtxtUseOptions(context.get(), kParseOptions);
  context->sax->serror = IgnoreParseError;
  xmlParseDocument(context.get());
  // The document is taken out of the context at once, so this guard frees it on every path,
  // including a partial tree from a failed parse.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(std::exchange(context->myDoc, nullptr), &xmlFreeDoc);
  // Malformed XML or broken namespaces give null rather than an exception.
  if (!document || !context->wellFormed || !context->nsWellFormed) return nullptr;
  // Text nodes that hold only whitespace are removed, so FirstChild and NextSibling step between
  // elements without formatting text in the way.
  DropWhitespaceText(document.get());
  return std::shared_ptr<TDOMDocument>(new TDOMDocument(document.release()));
}

}  // namespace vorlanth
