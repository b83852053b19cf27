// The packet's stream form: the document, after the segment header when
// the packet stands in a JPEG segment.
#include <array>

#include "metadata/core/exceptions.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/xmp/xmp_namespaces.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/ascii_case.h"

namespace vorlanth {

namespace {

// The root is known by its namespace and local name: its prefix is the
// writer's choice ("x:xmpmeta", "meta:xmpmeta") and nothing in the packet
// refers to it.
TDOMNode FindWrapper(const TDOMNode& document) {
  for (TDOMNode child = document.FirstChild(); child; child = child.NextSibling()) {
    if (child.NodeType() == TDOMNodeType::ntElement && child.NamespaceURI() == XMPMetaNamespace &&
        (child.LocalName() == "xmpmeta" || child.LocalName() == "xapmeta")) {
      return child;
    }
  }
  return {};
}

// The RDF element is known by its qualified name: the model writes "rdf:"
// names (rdf:about, rdf:Description) into it, which another prefix would
// leave unbound.
TDOMNode FindRDF(const TDOMNode& wrapper) {
  for (TDOMNode child = wrapper.FirstChild(); child; child = child.NextSibling()) {
    if (child.NodeType() == TDOMNodeType::ntElement && child.NodeName() == "rdf:RDF") return child;
  }
  return {};
}

bool IsDescription(const TDOMNode& node) {
  return node.NodeType() == TDOMNodeType::ntElement && SameTextIgnoringAsciiCase(node.NamespaceURI(), RDFNamespace) &&
         SameTextIgnoringAsciiCase(node.NodeName(), "rdf:Description");
}

}  // namespace

void TXMPPacket::LoadFromStream(TStream& stream) {
  Clear();
  std::array<std::uint8_t, XMPHeader.size()> header{};
  const std::size_t headerBytes = stream.Read(header.data(), header.size());
  FHasSegmentHeader = headerBytes == header.size() && header == XMPHeader;
  if (!FHasSegmentHeader) stream.Seek(-static_cast<std::int64_t>(headerBytes), TSeekOrigin::soCurrent);

  std::vector<std::uint8_t> scratch;
  const auto bytes = TakeBytes(stream, static_cast<std::size_t>(stream.Remaining()), scratch);
  auto document = TDOMImplementation::Default().ParseDocument(bytes);
  if (!document) throw EInvalidXMPPacket();
  const TDOMNode wrapper = FindWrapper(document->DocumentNode());
  const TDOMNode rdf = wrapper ? FindRDF(wrapper) : TDOMNode();
  if (!rdf) throw EInvalidXMPPacket();
  FDocument = std::move(document);
  FRDFElement = rdf;

  try {
    for (TDOMNode description = rdf.FirstChild(); description; description = description.NextSibling()) {
      if (!IsDescription(description)) continue;
      for (TDOMNode property = description.FirstChild(); property; property = property.NextSibling()) {
        if (property.NodeType() != TDOMNodeType::ntElement) continue;
        const std::string namespaceURI = property.NamespaceURI();
        if (!namespaceURI.empty()) FindOrAddSchema(namespaceURI, description).AddPropertyFromElement(property);
      }
    }
  } catch (const EDOMError&) {
    // The packet binds the prefix "rdf" so that "rdf:about" cannot be set
    // where the model needs it: not a packet this model can hold.
    Clear();
    throw EInvalidXMPPacket();
  }
}

void TXMPPacket::SaveToStream(TStream& stream) {
  EnsureDocument();
  if (FHasSegmentHeader) stream.WriteBuffer(XMPHeader);
  FDocument->SaveToStream(stream);
  // Readers of the segment expect the packet to end in padding.
  constexpr std::uint8_t kSpace = 0x20;
  stream.WriteBuffer(&kSpace, 1);
}

}  // namespace vorlanth
