#pragma once

#include <string>
#include <string_view>

#include "metadata/xmp/xmp_packet.h"
#include "platform/memory_stream.h"
#include "platform/unicode.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

inline constexpr std::string_view kRDFNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

// A bare packet around the given content of rdf:RDF, written without any
// whitespace so that the serialised document can be compared as text.
inline std::string PacketText(std::string_view rdfContent) {
  return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"" + std::string(kRDFNamespace) + "\">" +
         std::string(rdfContent) + "</rdf:RDF></x:xmpmeta>";
}

inline void LoadPacket(TXMPPacket& packet, std::string_view text) {
  TMemoryStream stream(BytesOf(text));
  packet.LoadFromStream(stream);
}

inline std::string SavedText(TXMPPacket& packet) {
  TMemoryStream stream;
  packet.SaveToStream(stream);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// The serialised text of the first element with this qualified name.
inline std::string ElementText(const std::string& text, std::string_view qualifiedName) {
  const std::string open = "<" + std::string(qualifiedName);
  std::size_t start = text.find(open + ">");
  if (start == std::string::npos) start = text.find(open + " ");
  if (start == std::string::npos) start = text.find(open + "/>");
  if (start == std::string::npos) return {};
  const std::size_t tagEnd = text.find('>', start);
  if (text[tagEnd - 1] == '/') return text.substr(start, tagEnd + 1 - start);
  const std::string close = "</" + std::string(qualifiedName) + ">";
  const std::size_t end = text.find(close, start);
  return end == std::string::npos ? std::string() : text.substr(start, end + close.size() - start);
}

inline void DescribeProperty(TXMPProperty& property, const std::string& indent, std::string& out) {
  out += indent + Utf16ToUtf8(property.Name()) + " form " + std::to_string(static_cast<int>(property.Form()));
  if (property.Form() == TXMPPropertyForm::pfSimple) {
    out += " value [" + Utf16ToUtf8(property.ReadValue()) + "]";
  }
  out += "\n";
  for (int i = 0; i < property.SubPropertyCount(); ++i) DescribeProperty(property.SubProperties(i), indent + "  ", out);
}

// The schemas, properties, forms and values of a packet, one line each.
// Reading it changes nothing: alternatives are listed item by item.
inline std::string DescribePacket(TXMPPacket& packet) {
  std::string out;
  for (int s = 0; s < packet.SchemaCount(); ++s) {
    TXMPSchema& schema = packet.Schemas(s);
    out += "schema " + schema.NamespaceURI() + " kind " + std::to_string(static_cast<int>(schema.Kind())) + " prefix " +
           schema.PreferredPrefix() + "\n";
    for (int p = 0; p < schema.PropertyCount(); ++p) DescribeProperty(schema.Properties(p), "  ", out);
  }
  return out;
}

}  // namespace vorlanth::test
