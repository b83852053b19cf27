#pragma once

#include <string_view>

namespace vorlanth {

// Namespaces and names fixed by the RDF, XML and XMP standards.
inline constexpr std::string_view RDFNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
inline constexpr std::string_view XMLNamespace = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view XMLNSNamespace = "http://www.w3.org/2000/xmlns/";
// The namespace of the packet's root element, x:xmpmeta (x:xapmeta in old packets).
inline constexpr std::string_view XMPMetaNamespace = "adobe:ns:meta/";

inline constexpr std::string_view RDFAboutAttribute = "rdf:about";
inline constexpr std::string_view XMLLangAttribute = "xml:lang";
// The language of the default item of an alternatives property.
inline constexpr std::u16string_view XMPDefaultLanguage = u"x-default";
// The packet id that the XMP standard prescribes for the xpacket instruction.
inline constexpr std::string_view XMPPacketID = "W5M0MpCehiHzreSzNTczkc9d";

}  // namespace vorlanth
