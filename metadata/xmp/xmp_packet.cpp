/*
 * Keeps the packet's schemas sorted by namespace URI regardless of ASCII case, and finds them by
 * binary search. Each schema is tied to an rdf:Description element in the document. A packet
 * without a document has no schemas. FindOrAddSchema first gives it the empty template's document
 * and rdf:RDF element, and new descriptions are appended under that element. Clear drops the
 * schemas together with the document they view.
 */
#include "metadata/xmp/xmp_packet.h"

#include <algorithm>

#include "metadata/xmp/xmp_namespaces.h"
#include "platform/ascii_case.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

// The document of a packet that was never read: six lines joined by CR LF.
constexpr std::string_view kEmptyPacket =
    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\r\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\r\n"
    "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\r\n"
    "  </rdf:RDF>\r\n"
    "</x:xmpmeta>\r\n"
    "<?xpacket end='w'?>";
// Ties the template to its length, so editing any of its lines stops the build until the count is
// updated.
static_assert(kEmptyPacket.size() == 206);

}  // namespace

TXMPPacket::TXMPPacket() = default;

TXMPPacket::~TXMPPacket() = default;

void TXMPPacket::Clear() {
  FSchemas.clear();
  FRDFElement = {};
  FDocument.reset();
}

TXMPSchema& TXMPPacket::Schemas(int index) {
  // The index is checked against the count before it is cast and used.
  CheckListIndex(index, static_cast<long long>(FSchemas.size()));
  return *FSchemas[static_cast<std::size_t>(index)];
}

TXMPPacket::TSchemaList::iterator TXMPPacket::SchemaPosition(std::string_view namespaceURI) {
  // lower_bound relies on FSchemas being sorted under this same comparison. FindOrAddSchema
  // inserts at the position returned here, which keeps that order.
  return std::lower_bound(FSchemas.begin(), FSchemas.end(), namespaceURI,
                          [](const std::unique_ptr<TXMPSchema>& schema, std::string_view uri) {
                            return CompareTextIgnoringAsciiCase(schema->NamespaceURI(), uri) < 0;
                          });
}

TXMPSchema* TXMPPacket::FindSchema(std::string_view namespaceURI) {
  // FindOrAddSchema always creates a document before adding a schema, so with no document there is
  // nothing to find.
  if (!FDocument) return nullptr;
  const auto position = SchemaPosition(namespaceURI);
  if (position == FSchemas.end() || !SameTextIgnoringAsciiCase((*position)->NamespaceURI(), namespaceURI)) {
    return nullptr;
  }
  return position->get();
}

TXMPSchema* TXMPPacket::FindSchema(TXMPSchemaKind kind) { return FindSchema(KnownSchema(kind).URI); }

TXMPSchema& TXMPPacket::FindOrAddSchema(std::string_view namespaceURI, const TDOMNode& descriptionElement) {
  EnsureDocument();
  const auto position = SchemaPosition(namespaceURI);
  if (position != FSchemas.end() && SameTextIgnoringAsciiCase((*position)->NamespaceURI(), namespaceURI)) {
    return **position;
  }
  // Every description after the first takes the about value of the first
  // schema, so that all of them describe the same resource.
  TDOMNode description = descriptionElement;
  // A later schema's description, even one supplied by the caller, has its rdf:about overwritten
  // with the first schema's value. The first schema keeps the about value of a supplied element.
  bool setAbout = !FSchemas.empty();
  if (!description) {
    description = FDocument->CreateElementNS(RDFNamespace, "rdf:Description");
    FRDFElement.AppendChild(description);
    // A newly made description always gets rdf:about; for the first schema its value is the empty
    // text.
    setAbout = true;
  }
  if (setAbout) {
    const std::string about =
        FSchemas.empty() ? std::string() : FSchemas.front()->DescriptionElement().GetAttribute(RDFAboutAttribute);
    description.SetAttributeNS(RDFNamespace, RDFAboutAttribute, about);
  }
  auto schema = std::make_unique<TXMPSchema>(*this, std::string(namespaceURI), description);
  // The list takes ownership of the new schema, and insert returns its position.
  return **FSchemas.insert(position, std::move(schema));
}

TXMPSchema& TXMPPacket::FindOrAddSchema(TXMPSchemaKind kind) { return FindOrAddSchema(KnownSchema(kind).URI); }

void TXMPPacket::EnsureDocument() {
  if (FDocument) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(kEmptyPacket.data());
  FDocument = TDOMImplementation::Default().ParseDocument({bytes, kEmptyPacket.size()});
  // The top-level nodes are the xpacket instruction, the wrapper and the
  // closing instruction; the template always parses.
  FRDFElement = FDocument->DocumentNode().FirstChild().NextSibling().FirstChild();
}

}  // namespace vorlanth
