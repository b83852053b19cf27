#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorlanth {

// The published schemas the library knows by name; skCustom is any other.
enum class TXMPSchemaKind : std::uint8_t {
  skCustom,
  skCameraRaw,
  skDublinCore,
  skExif,
  skMicrosoftPhoto,
  skPDF,
  skPhotoshop,
  skTIFF,
  skXMPBasic,
  skXMPJobTicket,
  skXMPDynamicMedia,
  skXMPMediaManagement,
  skXMPPagedText,
  skXMPRights,
};

struct TXMPKnownSchemaInfo {
  TXMPSchemaKind Kind;
  std::string_view PreferredPrefix;
  std::string_view URI;
};

// In the order of the kinds, skCustom aside.
inline constexpr std::array<TXMPKnownSchemaInfo, 13> XMPKnownSchemas = {{
    {TXMPSchemaKind::skCameraRaw, "crs", "http://ns.adobe.com/camera-raw-settings/1.0/"},
    {TXMPSchemaKind::skDublinCore, "dc", "http://purl.org/dc/elements/1.1/"},
    {TXMPSchemaKind::skExif, "exif", "http://ns.adobe.com/exif/1.0/"},
    {TXMPSchemaKind::skMicrosoftPhoto, "MicrosoftPhoto", "http://ns.microsoft.com/photo/1.0"},
    {TXMPSchemaKind::skPDF, "pdf", "http://ns.adobe.com/pdf/1.3/"},
    {TXMPSchemaKind::skPhotoshop, "photoshop", "http://ns.adobe.com/photoshop/1.0/"},
    {TXMPSchemaKind::skTIFF, "tiff", "http://ns.adobe.com/tiff/1.0/"},
    {TXMPSchemaKind::skXMPBasic, "xmp", "http://ns.adobe.com/xap/1.0/"},
    {TXMPSchemaKind::skXMPJobTicket, "xmpBJ", "http://ns.adobe.com/xap/1.0/bj/"},
    {TXMPSchemaKind::skXMPDynamicMedia, "xmpDM", "http://ns.adobe.com/xmp/1.0/DynamicMedia/"},
    {TXMPSchemaKind::skXMPMediaManagement, "xmpMM", "http://ns.adobe.com/xap/1.0/mm/"},
    {TXMPSchemaKind::skXMPPagedText, "xmpTPg", "http://ns.adobe.com/xap/1.0/t/pg/"},
    {TXMPSchemaKind::skXMPRights, "xmpRights", "http://ns.adobe.com/xap/1.0/rights/"},
}};

// The first row whose URI equals uri regardless of ASCII case, or null.
const TXMPKnownSchemaInfo* FindKnownSchema(std::string_view uri);
// The row of a kind; ERangeError for skCustom, which has no URI.
const TXMPKnownSchemaInfo& KnownSchema(TXMPSchemaKind kind);

}  // namespace vorlanth
