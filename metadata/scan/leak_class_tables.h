#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "metadata/scan/leak_report.h"

// Which metadata tells what about the person, in one place: the Exif tags,
// the IPTC datasets, the Photoshop resources and the XMP properties that the
// scan reports, and the class of each. A class of nullopt marks data that
// says nothing about the person (structure, camera settings).
namespace vorlanth {

struct TExifTagRule {
  std::uint16_t ID;
  std::string_view Name;
  TLeakClass Class;
};

// A tag of the primary, Exif, interoperability or thumbnail directory (their
// numbers do not overlap); null for a tag that is no finding.
const TExifTagRule* FindExifTagRule(std::uint16_t id);

// Every tag of the GPS directory but its version is a finding: a position,
// or the time at which it was taken.
std::optional<TLeakClass> GPSTagClass(std::uint16_t id);
// "GPSLatitude", or "GPS tag 0x0020" for a number without a name.
std::string GPSTagName(std::uint16_t id);

struct TIPTCDataSetRule {
  std::uint8_t Record;
  std::uint8_t DataSet;
  std::string_view Name;
  std::optional<TLeakClass> Class;
};

// Null for a dataset without a name; the scan reports those as text.
const TIPTCDataSetRule* FindIPTCDataSetRule(std::uint8_t record, std::uint8_t dataSet);

struct TPhotoshopResourceRule {
  std::uint16_t ID;
  std::string_view Name;
  TLeakClass Class;
};

// The image resources that are findings by themselves; null for the others.
const TPhotoshopResourceRule* FindPhotoshopResourceRule(std::uint16_t id);

// The keys of the "key=value" lines of an old Olympus or Agfa APP12 text
// that are findings; nullopt for the others.
std::optional<TLeakClass> PictureInfoKeyClass(std::string_view key);

// How an XMP property or field is classed by its name alone.
struct TXMPNameRuling {
  // The table names this property: Class is its class.
  bool Listed = false;
  // The table knows the namespace: an unlisted property takes Class, the
  // namespace's class for the properties it does not list.
  bool KnownNamespace = false;
  std::optional<TLeakClass> Class;
};

TXMPNameRuling ClassifyXMPName(std::string_view namespaceURI, std::string_view localName);

// The class a property's local name plainly says it holds ("GpsLatitude",
// "SerialNumber", "FirstPhotoDate"), whatever its namespace; nullopt when it
// says nothing.
std::optional<TLeakClass> XMPNameWordClass(std::string_view localName);

// The class of a PNG text chunk by its keyword ("Author", "Comment",
// "Location"): text for a keyword that says nothing more.
TLeakClass PNGKeywordClass(std::string_view keyword);

}  // namespace vorlanth
