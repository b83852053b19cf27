/*
 * Maps the fields that image metadata formats carry to the leak class a finding about them gets,
 * one table per format: Exif tags, GPS tags by number, IPTC-IIM data sets by record and number,
 * Photoshop resources, APP12 text keys, XMP properties by namespace and local name, and PNG text
 * keywords. Each lookup walks its table in order and takes the first rule that fits, so within a
 * table a narrower rule must come before a wider one. XMP names are matched loosely: a namespace
 * with or without its final slash, a local name ignoring ASCII case, and patterns with a leading
 * or trailing '*'.
 */
#include "metadata/scan/leak_class_tables.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "metadata/core/message_format.h"
#include "metadata/scan/printable_text.h"
#include "platform/ascii_case.h"

namespace vorlanth {

namespace {

// Short aliases keep the table rows on one line. kNothing gives a listed entry an empty class,
// which a caller can tell apart from a lookup that finds no entry at all (a null rule or an empty
// ruling).
constexpr auto kLocation = TLeakClass::lcLocation;
constexpr auto kPerson = TLeakClass::lcPerson;
constexpr auto kDevice = TLeakClass::lcDevice;
constexpr auto kTime = TLeakClass::lcTime;
constexpr auto kIdentifier = TLeakClass::lcIdentifier;
constexpr auto kPicture = TLeakClass::lcPicture;
constexpr auto kText = TLeakClass::lcText;
constexpr std::optional<TLeakClass> kNothing = std::nullopt;

// ---- Exif: the primary, Exif, interoperability and thumbnail directories ----

constexpr TExifTagRule kExifTags[] = {
    {0x010D, "DocumentName", kText},
    {0x010E, "ImageDescription", kText},
    {0x010F, "Make", kDevice},
    {0x0110, "Model", kDevice},
    {0x011D, "PageName", kText},
    {0x0131, "Software", kDevice},
    {0x0132, "DateTime", kTime},
    {0x013B, "Artist", kPerson},
    {0x013C, "HostComputer", kDevice},
    {0x0201, "ThumbnailImage", kPicture},
    {0x02BC, "ApplicationNotes", kText},  // an XMP packet
    {0x8298, "Copyright", kPerson},
    {0x83BB, "IPTC-NAA", kText},
    {0x9003, "DateTimeOriginal", kTime},
    {0x9004, "DateTimeDigitized", kTime},
    {0x9010, "OffsetTime", kTime},
    {0x9011, "OffsetTimeOriginal", kTime},
    {0x9012, "OffsetTimeDigitized", kTime},
    {0x927C, "MakerNote", kDevice},  // commonly holds serial numbers
    {0x9286, "UserComment", kText},
    {0x9290, "SubSecTime", kTime},
    {0x9291, "SubSecTimeOriginal", kTime},
    {0x9292, "SubSecTimeDigitized", kTime},
    {0x9C9B, "XPTitle", kText},
    {0x9C9C, "XPComment", kText},
    {0x9C9D, "XPAuthor", kPerson},
    {0x9C9E, "XPKeywords", kText},
    {0x9C9F, "XPSubject", kText},
    {0xA004, "RelatedSoundFile", kText},
    {0xA420, "ImageUniqueID", kIdentifier},
    {0xA430, "CameraOwnerName", kPerson},
    {0xA431, "BodySerialNumber", kDevice},
    {0xA432, "LensSpecification", kDevice},
    {0xA433, "LensMake", kDevice},
    {0xA434, "LensModel", kDevice},
    {0xA435, "LensSerialNumber", kDevice},
    {0xA436, "ImageTitle", kText},
    {0xA437, "Photographer", kPerson},
    {0xA438, "ImageEditor", kPerson},
    {0xA439, "CameraFirmware", kDevice},
    {0xA43A, "RAWDevelopingSoftware", kDevice},
    {0xA43B, "ImageEditingSoftware", kDevice},
    {0xA43C, "MetadataEditingSoftware", kDevice},
    {0xC614, "UniqueCameraModel", kDevice},
    {0xC62F, "CameraSerialNumber", kDevice},
};

// ---- Exif: the GPS directory, numbered 0 to 31 ----

constexpr std::array<std::string_view, 32> kGPSTagNames = {"GPSVersionID",       "GPSLatitudeRef",
                                                           "GPSLatitude",        "GPSLongitudeRef",
                                                           "GPSLongitude",       "GPSAltitudeRef",
                                                           "GPSAltitude",        "GPSTimeStamp",
                                                           "GPSSatellites",      "GPSStatus",
                                                           "GPSMeasureMode",     "GPSDOP",
                                                           "GPSSpeedRef",        "GPSSpeed",
                                                           "GPSTrackRef",        "GPSTrack",
                                                           "GPSImgDirectionRef", "GPSImgDirection",
                                                           "GPSMapDatum",        "GPSDestLatitudeRef",
                                                           "GPSDestLatitude",    "GPSDestLongitudeRef",
                                                           "GPSDestLongitude",   "GPSDestBearingRef",
                                                           "GPSDestBearing",     "GPSDestDistanceRef",
                                                           "GPSDestDistance",    "GPSProcessingMethod",
                                                           "GPSAreaInformation", "GPSDateStamp",
                                                           "GPSDifferential",    "GPSHPositioningError"};
// The three GPS numbers that GPSTagClass sets apart from the location class that all other GPS
// tags get; they are also the indexes of their names in kGPSTagNames (0, 7 and 29).
constexpr std::uint16_t kGPSVersionID = 0x0000, kGPSTimeStamp = 0x0007, kGPSDateStamp = 0x001D;

// ---- IPTC-IIM: the envelope (1) and application (2) records ----

constexpr TIPTCDataSetRule kIPTCDataSets[] = {
    {1, 0, "EnvelopeRecordVersion", kNothing},
    {1, 5, "Destination", kText},
    {1, 20, "FileFormat", kNothing},
    {1, 22, "FileVersion", kNothing},
    {1, 30, "ServiceIdentifier", kIdentifier},
    {1, 40, "EnvelopeNumber", kIdentifier},
    {1, 50, "ProductID", kIdentifier},
    {1, 60, "EnvelopePriority", kNothing},
    {1, 70, "DateSent", kTime},
    {1, 80, "TimeSent", kTime},
    {1, 90, "CodedCharacterSet", kNothing},
    {1, 100, "UniqueObjectName", kIdentifier},
    {1, 120, "ARMIdentifier", kNothing},
    {1, 122, "ARMVersion", kNothing},
    {2, 0, "ApplicationRecordVersion", kNothing},
    {2, 3, "ObjectTypeReference", kText},
    {2, 4, "ObjectAttributeReference", kText},
    {2, 5, "ObjectName", kText},
    {2, 7, "EditStatus", kText},
    {2, 8, "EditorialUpdate", kNothing},
    {2, 10, "Urgency", kNothing},
    {2, 12, "SubjectReference", kText},
    {2, 15, "Category", kText},
    {2, 20, "SupplementalCategories", kText},
    {2, 22, "FixtureIdentifier", kIdentifier},
    {2, 25, "Keywords", kText},
    {2, 26, "ContentLocationCode", kLocation},
    {2, 27, "ContentLocationName", kLocation},
    {2, 30, "ReleaseDate", kTime},
    {2, 35, "ReleaseTime", kTime},
    {2, 37, "ExpirationDate", kTime},
    {2, 38, "ExpirationTime", kTime},
    {2, 40, "SpecialInstructions", kText},
    {2, 42, "ActionAdvised", kNothing},
    {2, 45, "ReferenceService", kIdentifier},
    {2, 47, "ReferenceDate", kTime},
    {2, 50, "ReferenceNumber", kIdentifier},
    {2, 55, "DateCreated", kTime},
    {2, 60, "TimeCreated", kTime},
    {2, 62, "DigitalCreationDate", kTime},
    {2, 63, "DigitalCreationTime", kTime},
    {2, 65, "OriginatingProgram", kDevice},
    {2, 70, "ProgramVersion", kDevice},
    {2, 75, "ObjectCycle", kNothing},
    {2, 80, "By-line", kPerson},
    {2, 85, "By-lineTitle", kPerson},
    {2, 90, "City", kLocation},
    {2, 92, "Sub-location", kLocation},
    {2, 95, "Province-State", kLocation},
    {2, 100, "Country-PrimaryLocationCode", kLocation},
    {2, 101, "Country-PrimaryLocationName", kLocation},
    {2, 103, "OriginalTransmissionReference", kIdentifier},
    {2, 105, "Headline", kText},
    {2, 110, "Credit", kPerson},
    {2, 115, "Source", kPerson},
    {2, 116, "CopyrightNotice", kPerson},
    {2, 118, "Contact", kPerson},
    {2, 120, "Caption-Abstract", kText},
    {2, 121, "LocalCaption", kText},
    {2, 122, "Writer-Editor", kPerson},
    {2, 125, "RasterizedCaption", kPicture},
    {2, 130, "ImageType", kNothing},
    {2, 131, "ImageOrientation", kNothing},
    {2, 135, "LanguageIdentifier", kNothing},
    {2, 200, "ObjectPreviewFileFormat", kNothing},
    {2, 201, "ObjectPreviewFileVersion", kNothing},
    {2, 202, "ObjectPreviewData", kPicture},
};

// ---- Photoshop image resources (the IPTC, Exif and XMP ones are read apart) ----

constexpr TPhotoshopResourceRule kPhotoshopResources[] = {
    {0x0409, "PhotoshopThumbnail", kPicture},  // Photoshop 4, BGR
    {0x040B, "URL", kText},
    {0x040C, "PhotoshopThumbnail", kPicture},
    {0x041A, "Slices", kText},  // named after the document
    {0x041E, "URL_List", kText},
};

// ---- The text of old Olympus and Agfa APP12 blocks ----

struct TPictureInfoKeyRule {
  // Compared with == in PictureInfoKeyClass, so case and every character count: "serial#" finds no
  // rule, and only "Serial#" does.
  std::string_view Key;
  TLeakClass Class;
};

// Five distinct keys, tried one by one with no pattern or case folding, so their order does not
// change any result.
constexpr TPictureInfoKeyRule kPictureInfoKeys[] = {
    {"TimeDate", kTime}, {"Serial#", kDevice}, {"Type", kDevice}, {"Version", kDevice}, {"ID", kDevice},
};

// ---- XMP, by namespace and local name ----

// A local name that ends with '*' stands for every name it starts.
struct TXMPPropertyRule {
  // An exact name, or a pattern with a single '*' at its start or its end; MatchesLocalName
  // compares it with the local name, ignoring ASCII case.
  std::string_view LocalName;
  // Empty for a property that is listed so that it is known, yet gets no class.
  std::optional<TLeakClass> Class;
};

struct TXMPNamespaceRule {
  // Matched with SameNamespace, so a final '/' is optional on either side; case still counts.
  std::string_view NamespaceURI;
  std::optional<TLeakClass> Others;  // the class of the properties not listed
  // Searched in order, and the first match wins, as with every rule list here.
  std::initializer_list<TXMPPropertyRule> Properties;
};

// Writers mix the namespaces of the Exif mapping up (exif:Make,
// tiff:DateTimeOriginal, exifEX:SerialNumber) and readers show each
// property whatever namespace it stands in: one rule set serves the four.
constexpr std::string_view kExifFamilyNamespaces[] = {
    "http://ns.adobe.com/exif/1.0/",      // exif
    "http://cipa.jp/exif/1.0/",           // exifEX
    "http://ns.adobe.com/tiff/1.0/",      // tiff
    "http://ns.adobe.com/exif/1.0/aux/",  // aux
};

// Order decides: GPSVersionID, GPSTimeStamp and GPSDateStamp must come before "GPS*", or they
// would be classed as locations. "GPSLatitude" passes the first three rows and stops at "GPS*";
// "subsectimeoriginal" matches "SubSecTime*" because case is ignored. A name that no row matches,
// in one of the four namespaces, gets no class rather than a default.
constexpr TXMPPropertyRule kExifFamilyProperties[] = {
    {"GPSVersionID", kNothing},
    {"GPSTimeStamp", kTime},
    {"GPSDateStamp", kTime},
    {"GPS*", kLocation},
    {"DateTime*", kTime},
    {"SubSecTime*", kTime},
    {"OffsetTime*", kTime},
    {"Make", kDevice},
    {"Model", kDevice},
    {"UniqueCameraModel", kDevice},
    {"*Software", kDevice},  // Software, RAWDevelopingSoftware...
    {"HostComputer", kDevice},
    {"*SerialNumber", kDevice},  // SerialNumber, BodySerialNumber, LensSerialNumber...
    {"Lens*", kDevice},
    {"*Firmware", kDevice},
    {"MakerNote", kDevice},
    {"Artist", kPerson},
    {"Copyright", kPerson},
    {"*OwnerName", kPerson},  // OwnerName, CameraOwnerName
    {"Photographer", kPerson},
    {"ImageEditor", kPerson},
    {"ImageUniqueID", kIdentifier},
    {"ImageNumber", kIdentifier},
    {"UserComment", kText},
    {"RelatedSoundFile", kText},
    {"ImageDescription", kText},
    {"ImageTitle", kText},
    {"DocumentName", kText},
    {"PageName", kText},
};

// The class of a struct's field, when no rule names the field, is the class
// of the struct: the scan passes it down.
const TXMPNamespaceRule kXMPNamespaces[] = {
    {"http://ns.adobe.com/xap/1.0/",  // xmp
     kNothing,
     {{"CreateDate", kTime},
      {"ModifyDate", kTime},
      {"MetadataDate", kTime},
      {"CreatorTool", kDevice},
      {"Thumbnails", kPicture},
      {"Identifier", kIdentifier},
      {"Label", kText},
      {"Nickname", kText},
      {"BaseURL", kText}}},
    {"http://ns.adobe.com/xap/1.0/g/img/",  // xmpGImg, the fields of a thumbnail
     kNothing,
     {{"image", kPicture}}},
    {"http://ns.adobe.com/xap/1.0/mm/",  // xmpMM
     kNothing,
     {{"DocumentID", kIdentifier},
      {"InstanceID", kIdentifier},
      {"OriginalDocumentID", kIdentifier},
      {"DerivedFrom", kIdentifier},
      {"Ingredients", kIdentifier},
      {"ManagedFrom", kIdentifier},
      {"Manifest", kIdentifier},
      {"PreservedFileName", kText},
      {"History", kNothing}}},
    {"http://ns.adobe.com/xap/1.0/sType/ResourceEvent#",  // stEvt, the entries of xmpMM:History
     kNothing,
     {{"instanceID", kIdentifier}, {"when", kTime}, {"softwareAgent", kDevice}, {"action", kNothing}}},
    {"http://ns.adobe.com/xap/1.0/sType/ResourceRef#",  // stRef
     kNothing,
     {{"instanceID", kIdentifier},
      {"documentID", kIdentifier},
      {"originalDocumentID", kIdentifier},
      {"filePath", kText},
      {"lastModifyDate", kTime},
      {"renditionClass", kNothing}}},
    {"http://purl.org/dc/elements/1.1/",
     kText,
     {{"creator", kPerson},
      {"rights", kPerson},
      {"contributor", kPerson},
      {"publisher", kPerson},
      {"date", kTime},
      {"identifier", kIdentifier},
      {"coverage", kLocation},
      {"format", kNothing},
      {"language", kNothing},
      {"type", kNothing}}},
    {"http://ns.adobe.com/photoshop/1.0/",
     kNothing,
     {{"City", kLocation},
      {"State", kLocation},
      {"Country", kLocation},
      {"AuthorsPosition", kPerson},
      {"CaptionWriter", kPerson},
      {"Credit", kPerson},
      {"Source", kPerson},
      {"DateCreated", kTime},
      {"TransmissionReference", kIdentifier},
      {"DocumentAncestors", kIdentifier},
      {"Headline", kText},
      {"Instructions", kText},
      {"Category", kText},
      {"SupplementalCategories", kText},
      {"History", kText},
      {"TextLayers", kText}}},
    {"http://ns.adobe.com/xap/1.0/rights/",  // xmpRights
     kText,
     {{"Owner", kPerson}, {"Marked", kNothing}}},
    {"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/",
     kText,
     {{"Location", kLocation}, {"CountryCode", kLocation}, {"CreatorContactInfo", kPerson}}},
    {"http://iptc.org/std/Iptc4xmpExt/2008-02-29/",
     kText,
     {{"LocationShown", kLocation},
      {"LocationCreated", kLocation},
      {"PersonInImage*", kPerson},
      {"AddlModelInfo", kPerson},
      {"DigitalSourceType", kNothing}}},
    {"http://ns.useplus.org/ldf/xmp/1.0/",  // plus, licensing
     kText,
     {{"ImageCreator", kPerson}, {"CopyrightOwner", kPerson}, {"Licensor", kPerson}}},
    {"http://ns.adobe.com/lightroom/1.0/", kText, {}},
    {"http://ns.adobe.com/camera-raw-settings/1.0/", kNothing, {}},              // crs, processing settings
    {"http://ns.google.com/photos/1.0/image/", kNothing, {{"Data", kPicture}}},  // GImage
    {"http://ns.google.com/photos/1.0/depthmap/", kNothing, {{"Data", kPicture}, {"Confidence", kPicture}}},  // GDepth
    {"http://ns.google.com/photos/1.0/camera/", kPicture, {}},                                                // GCamera
    {"http://ns.google.com/photos/1.0/panorama/", kNothing, {}},                                              // GPano
    {"http://ns.microsoft.com/photo/1.0/",
     kText,
     {{"DateAcquired", kTime},
      {"CameraSerialNumber", kDevice},
      {"LensManufacturer", kDevice},
      {"LensModel", kDevice},
      {"Rating", kNothing}}},
    {"http://ns.microsoft.com/photo/1.2/", kPerson, {}},  // MP, people tagged in regions
    {"http://ns.microsoft.com/photo/1.2/t/Region#",
     kNothing,
     {{"PersonDisplayName", kPerson}, {"PersonEmailDigest", kPerson}, {"PersonLiveIdCID", kIdentifier}}},
    {"http://www.metadataworkinggroup.com/schemas/regions/",  // mwg-rs
     kPerson,
     {{"Type", kNothing}, {"Area", kNothing}, {"AppliedToDimensions", kNothing}}},
    {"http://ns.adobe.com/xmp/sType/Area#", kNothing, {}},
    {"http://ns.adobe.com/xap/1.0/sType/Dimensions#", kNothing, {}},
    {"http://ns.adobe.com/xmp/note/", kNothing, {}},  // xmpNote:HasExtendedXMP
    {"adobe:ns:meta/", kNothing, {}},
    {"http://ns.adobe.com/pdf/1.3/", kText, {{"Producer", kDevice}}},
    {"http://rs.tdwg.org/dwc/terms/",  // dwc, Darwin Core: where and when a specimen was found, by whom
     kText,
     {{"Location*", kLocation},  // the struct, and locationID
      {"decimalLatitude", kLocation},
      {"decimalLongitude", kLocation},
      {"verbatimLatitude", kLocation},
      {"verbatimLongitude", kLocation},
      {"verbatimCoordinate*", kLocation},
      {"verbatimLocality", kLocation},
      {"verbatimElevation", kLocation},
      {"verbatimDepth", kLocation},
      {"coordinate*", kLocation},
      {"geodeticDatum", kLocation},
      {"footprint*", kLocation},
      {"georeferenced*", kLocation},
      {"pointRadiusSpatialFit", kLocation},
      {"continent", kLocation},
      {"country*", kLocation},
      {"stateProvince", kLocation},
      {"county", kLocation},
      {"municipality", kLocation},
      {"locality", kLocation},
      {"island*", kLocation},
      {"waterBody", kLocation},
      {"higherGeography*", kLocation},
      {"*ElevationInMeters", kLocation},
      {"*DepthInMeters", kLocation},
      {"*DistanceAboveSurfaceInMeters", kLocation},
      {"*By", kPerson},  // recordedBy, identifiedBy...
      {"*ByID", kPerson},
      {"*Date", kTime},  // eventDate, verbatimEventDate...
      {"*Time", kTime},
      {"dateIdentified", kTime},
      {"year", kTime},
      {"month", kTime},
      {"day", kTime},
      {"*DayOfYear", kTime},
      {"modified", kTime},
      {"*ID", kIdentifier},
      {"*Number", kIdentifier}}},  // catalogNumber, recordNumber, fieldNumber
};

// Words in local names that say plainly what the property holds, whatever
// its namespace (drone and phone makers' own, or a field the tables do not
// list); compared ignoring case.
struct TNameWordRule {
  // Kept in lower case: XMPNameWordClass lowers the name and searches it for the word as a
  // substring, so a word with a capital letter would never match.
  std::string_view Word;
  TLeakClass Class;
};

// The first word found, in table order, wins, and words are found inside longer ones: "gpsDate"
// gives location because "gps" is tried before "date", and "lastUpdate" gives time through "date".
constexpr TNameWordRule kNameWords[] = {
    {"gps", kLocation},  {"latitude", kLocation}, {"longitude", kLocation}, {"serial", kDevice}, {"owner", kPerson},
    {"author", kPerson}, {"creator", kPerson},    {"artist", kPerson},      {"email", kPerson},  {"date", kTime},
};

// Writers do not agree on the final "/" of some namespaces.
bool SameNamespace(std::string_view a, std::string_view b) {
  if (a.ends_with('/')) a.remove_suffix(1);
  if (b.ends_with('/')) b.remove_suffix(1);
  return a == b;
}

// Writers do not agree on the case either ("SubsecTime"), and readers show
// the property all the same.
bool MatchesLocalName(std::string_view pattern, std::string_view localName) {
  // A leading '*' makes the rest a suffix: "*Software" matches "RAWDevelopingSoftware" by
  // comparing its last 8 characters. The size check comes first because substr throws when its
  // start lies past the end of the string, which the unsigned subtraction would give for a short
  // name.
  if (pattern.starts_with('*')) {
    pattern.remove_prefix(1);
    return localName.size() >= pattern.size() &&
           SameTextIgnoringAsciiCase(localName.substr(localName.size() - pattern.size()), pattern);
  }
  // A trailing '*' makes the rest a prefix; substr clamps a short name, so "GP" against "GPS*"
  // compares "GP" with "GPS" and fails without needing a size check.
  if (pattern.ends_with('*')) {
    pattern.remove_suffix(1);
    return SameTextIgnoringAsciiCase(localName.substr(0, pattern.size()), pattern);
  }
  // No '*' at either end: the whole name must match, ignoring ASCII case, so "make" meets the
  // "Make" row.
  return SameTextIgnoringAsciiCase(pattern, localName);
}

// Works over both the fixed Exif-family array and a namespace's initializer_list; returns the
// first matching rule in table order, or nullptr when none matches.
template <class Rules>
const TXMPPropertyRule* FindPropertyRule(const Rules& rules, std::string_view localName) {
  for (const TXMPPropertyRule& rule : rules) {
    if (MatchesLocalName(rule.LocalName, localName)) return &rule;
  }
  return nullptr;
}

}  // namespace

// Linear search of kExifTags for the first rule with this ID; returns nullptr for a tag the table
// does not list, which the caller must check.
const TExifTagRule* FindExifTagRule(std::uint16_t id) {
  const auto* found = std::find_if(std::begin(kExifTags), std::end(kExifTags),
                                   [id](const TExifTagRule& rule) { return rule.ID == id; });
  return found == std::end(kExifTags) ? nullptr : found;
}

// Every GPS number other than 0, 7 and 29 is a location, including numbers above 31 that
// kGPSTagNames has no name for; 0 gets no class at all.
std::optional<TLeakClass> GPSTagClass(std::uint16_t id) {
  if (id == kGPSVersionID) return std::nullopt;
  if (id == kGPSTimeStamp || id == kGPSDateStamp) return kTime;
  return kLocation;
}

// The 32 names are indexed by tag number, so id 2 gives "GPSLatitude"; from 32 on, the name is
// built from the number in hexadecimal, with HexText given a width of 4.
std::string GPSTagName(std::uint16_t id) {
  return id < kGPSTagNames.size() ? std::string(kGPSTagNames[id]) : "GPS tag " + HexText(id, 4);
}

// Both the record and the data set number must match: (1, 90) is CodedCharacterSet with no class,
// while (2, 90) is City, a location.
const TIPTCDataSetRule* FindIPTCDataSetRule(std::uint8_t record, std::uint8_t dataSet) {
  const auto* found =
      std::find_if(std::begin(kIPTCDataSets), std::end(kIPTCDataSets),
                   [=](const TIPTCDataSetRule& rule) { return rule.Record == record && rule.DataSet == dataSet; });
  return found == std::end(kIPTCDataSets) ? nullptr : found;
}

// Resources 0x0409 and 0x040C share the name PhotoshopThumbnail; the search returns the rule of
// whichever ID was asked for, or nullptr for any resource that is not listed.
const TPhotoshopResourceRule* FindPhotoshopResourceRule(std::uint16_t id) {
  const auto* found = std::find_if(std::begin(kPhotoshopResources), std::end(kPhotoshopResources),
                                   [id](const TPhotoshopResourceRule& rule) { return rule.ID == id; });
  return found == std::end(kPhotoshopResources) ? nullptr : found;
}

// Exact, case-sensitive comparison with the five APP12 keys; an unknown key gives an empty class.
std::optional<TLeakClass> PictureInfoKeyClass(std::string_view key) {
  for (const TPictureInfoKeyRule& rule : kPictureInfoKeys) {
    if (rule.Key == key) return rule.Class;
  }
  return std::nullopt;
}

TXMPNameRuling ClassifyXMPName(std::string_view namespaceURI, std::string_view localName) {
  const auto inFamily = [&](std::string_view space) { return SameNamespace(space, namespaceURI); };
  if (std::any_of(std::begin(kExifFamilyNamespaces), std::end(kExifFamilyNamespaces), inFamily)) {
    if (const auto* rule = FindPropertyRule(kExifFamilyProperties, localName)) return {true, true, rule->Class};
    return {false, true, kNothing};
  }
  // Only the first namespace that matches is used, and within it the first property rule: dwc
  // "recordedByID" fails "*By" but meets "*ByID" before "*ID", so it is a person, not an
  // identifier; "eventDate" meets "*Date" and is a time.
  for (const TXMPNamespaceRule& space : kXMPNamespaces) {
    if (!SameNamespace(space.NamespaceURI, namespaceURI)) continue;
    if (const auto* rule = FindPropertyRule(space.Properties, localName)) return {true, true, rule->Class};
    return {false, true, space.Others};
  }
  // A namespace that no table lists gives the default ruling, with no class.
  return {};
}

// Never returns an empty class: a keyword is checked against the eleven listed ones ignoring ASCII
// case, then against the name words, and falls back to text.
TLeakClass PNGKeywordClass(std::string_view keyword) {
  // The keywords the PNG format defines, and the place writers add.
  constexpr std::pair<std::string_view, TLeakClass> kKeywords[] = {
      {"Title", kText},         {"Author", kPerson},   {"Description", kText},  {"Copyright", kPerson},
      {"Creation Time", kTime}, {"Software", kDevice}, {"Disclaimer", kText},   {"Warning", kText},
      {"Source", kDevice},      {"Comment", kText},    {"Location", kLocation},
  };
  // "creation time" matches "Creation Time"; the match is on the whole keyword, so "Title2" goes
  // on to the word rules.
  for (const auto& [name, leakClass] : kKeywords) {
    if (SameTextIgnoringAsciiCase(name, keyword)) return leakClass;
  }
  // ImageMagick's own keywords ("date:create", "exif:GPSLatitude") say
  // what they hold in their names.
  return XMPNameWordClass(keyword).value_or(kText);
}

// The whole name is lowered once, then each word is searched for as a substring in table order; an
// empty name, or one holding none of the words, gives an empty class.
std::optional<TLeakClass> XMPNameWordClass(std::string_view localName) {
  const std::string lower = AsciiLowerCase(localName);
  for (const TNameWordRule& rule : kNameWords) {
    if (lower.find(rule.Word) != std::string::npos) return rule.Class;
  }
  return std::nullopt;
}

}  // namespace vorlanth
