/*
 * Classifies the properties of an XMP packet into leak classes and reports their values. The
 * packet is parsed and rdf:RDF is looked for a few levels below the document node. Each
 * rdf:Description under it is walked by TXMPWalk, whose Property and Value recurse through
 * structs, arrays and qualifiers while passing the enclosing class down to Resolve as the parent.
 * Values are gathered per property path in one merged set and reported once, after every
 * description. A packet without a reachable rdf:RDF yields a single unreadable-packet finding
 * instead.
 */
#include <optional>
#include <string>
#include <vector>

#include "metadata/scan/leak_class_tables.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"
#include "metadata/xmp/xmp_namespaces.h"
#include "platform/xml_dom.h"

namespace vorlanth {

namespace {

// A property's class, or nullopt for one that says nothing about the person.
using TXMPClass = std::optional<TLeakClass>;

// Bounds the recursion of Value through nested structs and arrays; at this depth the path gets
// "nested too deep" instead of its contents.
constexpr int kMaxDepth = 32;
// FindRDFElement checks the node it starts from and at most this many levels below it; an rdf:RDF
// buried deeper is not found and the packet counts as unreadable.
constexpr int kRDFSearchDepth = 4;

bool IsRDF(const TDOMNode& node, std::string_view localName) {
  return node.NodeType() == TDOMNodeType::ntElement && node.NamespaceURI() == RDFNamespace &&
         node.LocalName() == localName;
}

// Depth-first, so the first rdf:RDF in document order wins; an empty TDOMNode, which tests false,
// means none within depth.
TDOMNode FindRDFElement(const TDOMNode& node, int depth) {
  if (IsRDF(node, "RDF")) return node;
  if (depth == 0) return {};
  for (TDOMNode child = node.FirstChild(); child; child = child.NextSibling()) {
    if (TDOMNode found = FindRDFElement(child, depth - 1)) return found;
  }
  return {};
}

// A property or field takes its own class when the tables name it, else the
// class its name plainly says, else the struct's, else its namespace's; one
// of a namespace the tables do not know is text.
TXMPClass Resolve(std::string_view namespaceURI, std::string_view localName, const TXMPClass* parent) {
  const TXMPNameRuling ruling = ClassifyXMPName(namespaceURI, localName);
  if (ruling.Listed) return ruling.Class;
  if (const auto named = XMPNameWordClass(localName)) return named;
  // The parent ruling comes before the namespace's, so an unlisted field inside a struct takes the
  // struct's class even when its own namespace is known.
  if (parent) return *parent;
  if (ruling.KnownNamespace) return ruling.Class;
  return TLeakClass::lcText;
}

// Walks the RDF of a packet in every form a property takes (attribute or
// element, struct, array, rdf:value, rdf:resource) and gathers the values of
// each property path, items of arrays together.
class TXMPWalk {
 public:
  // Properties come both as attributes of the description and as child elements; rdf:, xml: and
  // unqualified attributes such as rdf:about are not properties. Top-level properties have no
  // parent class.
  void Description(const TDOMNode& description) {
    for (const TDOMAttribute& attribute : description.Attributes()) {
      if (IsPropertyAttribute(attribute)) {
        AddLeaf(attribute.QualifiedName(), Resolve(attribute.NamespaceURI, attribute.LocalName, nullptr),
                attribute.Value);
      }
    }
    for (TDOMNode child = description.FirstChild(); child; child = child.NextSibling()) {
      if (child.NodeType() == TDOMNodeType::ntElement) Property(child, child.NodeName(), nullptr, 0);
    }
  }

  void Report(const TFindingSink& sink) const { FLeaves.ReportTo(sink); }

 private:
  // An unqualified attribute has an empty namespace URI and is skipped like the rdf: and xml:
  // ones.
  static bool IsPropertyAttribute(const TDOMAttribute& attribute) {
    return !attribute.NamespaceURI.empty() && attribute.NamespaceURI != RDFNamespace &&
           attribute.NamespaceURI != XMLNamespace;
  }

  void Property(const TDOMNode& element, const std::string& path, const TXMPClass* parent, int depth) {
    const TXMPClass leakClass = Resolve(element.NamespaceURI(), element.LocalName(), parent);
    Value(element, path, leakClass, depth);
  }

  // The value of a property element, array item or struct node.
  void Value(const TDOMNode& node, const std::string& path, const TXMPClass& leakClass, int depth) {
    // The limit is checked before the attributes, so a node at this depth adds nothing but the
    // marker value.
    if (depth >= kMaxDepth) {
      AddLeaf(path, leakClass, "nested too deep");
      return;
    }
    // rdf:resource and rdf:value give the node's own value under its path; other qualified
    // attributes are struct fields in shorthand, added under path/name with this node's class as
    // the parent.
    for (const TDOMAttribute& attribute : node.Attributes()) {
      if (attribute.NamespaceURI == RDFNamespace &&
          (attribute.LocalName == "resource" || attribute.LocalName == "value")) {
        AddLeaf(path, leakClass, attribute.Value);
      } else if (IsPropertyAttribute(attribute)) {
        AddLeaf(path + "/" + attribute.QualifiedName(),
                Resolve(attribute.NamespaceURI, attribute.LocalName, &leakClass), attribute.Value);
      }
    }
    // Text and CDATA children are concatenated into one value; comments and other non-element
    // nodes are skipped.
    std::string text;
    for (TDOMNode child = node.FirstChild(); child; child = child.NextSibling()) {
      const TDOMNodeType type = child.NodeType();
      if (type == TDOMNodeType::ntText || type == TDOMNodeType::ntCDATASection) {
        text += child.NodeValue();
      } else if (type != TDOMNodeType::ntElement) {
        continue;
      } else if (IsRDF(child, "Bag") || IsRDF(child, "Seq") || IsRDF(child, "Alt")) {
        for (TDOMNode item = child.FirstChild(); item; item = item.NextSibling()) {
          if (item.NodeType() == TDOMNodeType::ntElement) Value(item, path, leakClass, depth + 1);
        }
      } else if (IsRDF(child, "Description") || IsRDF(child, "value") || IsRDF(child, "li")) {
        Value(child, path, leakClass, depth + 1);
      } else {
        // Any other element is a struct field: its name is appended to the path and its class is
        // resolved with this node's class as the parent.
        Property(child, path + "/" + child.NodeName(), &leakClass, depth + 1);
      }
    }
    // The text is added after the attributes and children, so a node that holds only elements
    // still adds its whitespace or empty text here.
    AddLeaf(path, leakClass, text);
  }

  // A nullopt class marks a property that says nothing about the person, so its value is dropped.
  void AddLeaf(const std::string& path, const TXMPClass& leakClass, std::string_view value) {
    if (leakClass) FLeaves.Add(*leakClass, path, value);
  }

  TMergedFindings FLeaves;
};

}  // namespace

// The parsed document is held by a temporary that lives until the end of this statement, which
// covers the whole scan.
void ScanXMPPacket(std::span<const std::uint8_t> packet, const TFindingSink& sink) {
  ScanXMPDocument(TDOMImplementation::Default().ParseDocument(packet).get(), packet.size(), sink);
}

void ScanXMPDocument(TDOMDocument* document, std::size_t packetSize, const TFindingSink& sink) {
  // A null document and one without a reachable rdf:RDF get the same finding, carrying the
  // packet's byte count.
  const TDOMNode rdf = document ? FindRDFElement(document->DocumentNode(), kRDFSearchDepth) : TDOMNode();
  if (!rdf) {
    sink.Add(TLeakClass::lcText, "unreadable XMP packet", ByteCountText(static_cast<long long>(packetSize)));
    return;
  }
  TXMPWalk walk;
  // Only direct rdf:Description children are walked, all into one walk, so equal paths from
  // different descriptions merge.
  for (TDOMNode child = rdf.FirstChild(); child; child = child.NextSibling()) {
    if (IsRDF(child, "Description")) walk.Description(child);
  }
  walk.Report(sink);
}

}  // namespace vorlanth
