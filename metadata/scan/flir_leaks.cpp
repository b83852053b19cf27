#include <algorithm>
#include <cstdio>
#include <string>

#include "metadata/scan/binary_fields.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

// The FFF header: "FFF\0" (or "AFF\0"), the maker's software, a version
// that tells the byte order, then the record directory's offset and count.
constexpr std::size_t kHeaderSize = 0x40;
constexpr std::size_t kVersionAt = 0x14, kDirectoryAt = 0x18, kCountAt = 0x1C;
constexpr std::uint32_t kFirstVersion = 100, kLastVersion = 199;
// A directory entry: type, subtype, version, id, then the record's offset and length.
constexpr std::size_t kEntrySize = 0x20, kRecordOffsetAt = 0x0C, kRecordLengthAt = 0x10;

enum TRecordType : std::uint16_t {
  rtFree = 0x00,
  rtRawData = 0x01,
  rtEmbeddedImage = 0x0E,
  rtCameraInfo = 0x20,
  rtMeasurementInfo = 0x21,
  rtPaletteInfo = 0x22,
  rtPiP = 0x2A,
  rtGPSInfo = 0x2B,
  rtParameterInfo = 0x2E,
};

// The camera information record; its first word is 2 in its byte order.
constexpr std::size_t kModelAt = 0xD4, kModelSize = 32;
constexpr std::size_t kSerialAt = 0x104, kSerialSize = 16;
constexpr std::size_t kSoftwareAt = 0x114, kSoftwareSize = 16;
constexpr std::size_t kLensModelAt = 0x170, kLensModelSize = 32;
constexpr std::size_t kLensSerialAt = 0x1A0, kLensSerialSize = 16;
constexpr std::size_t kDateTimeAt = 0x384;  // seconds since 1970

// The GPS record: a validity word that is 1 in the record's byte order, the
// hemispheres, then latitude and longitude as doubles.
constexpr std::size_t kLatitudeRefAt = 0x08, kLongitudeRefAt = 0x0A, kLatitudeAt = 0x10, kLongitudeAt = 0x18;

bool StartsWith(std::span<const std::uint8_t> data, std::string_view text) {
  return data.size() >= text.size() && std::equal(text.begin(), text.end(), data.begin(), [](char a, std::uint8_t b) {
           return static_cast<std::uint8_t>(a) == b;
         });
}

void AddText(const TFindingSink& sink, TLeakClass leakClass, std::string_view name, const std::string& value) {
  if (!value.empty()) sink.Add(leakClass, name, value);
}

void CameraInfo(std::span<const std::uint8_t> record, const TFindingSink& sink) {
  const TBinaryFields fields(record, TBinaryFields(record, true).Word(0) == 2);
  AddText(sink, TLeakClass::lcDevice, "CameraModel", fields.Text(kModelAt, kModelSize));
  AddText(sink, TLeakClass::lcDevice, "CameraSerialNumber", fields.Text(kSerialAt, kSerialSize));
  AddText(sink, TLeakClass::lcDevice, "CameraSoftware", fields.Text(kSoftwareAt, kSoftwareSize));
  AddText(sink, TLeakClass::lcDevice, "LensModel", fields.Text(kLensModelAt, kLensModelSize));
  AddText(sink, TLeakClass::lcDevice, "LensSerialNumber", fields.Text(kLensSerialAt, kLensSerialSize));
  if (const auto seconds = fields.LongWord(kDateTimeAt); seconds && *seconds) {
    sink.Add(TLeakClass::lcTime, "DateTimeOriginal", UnixTimeText(*seconds));
  }
}

std::string Coordinate(double value, char reference) {
  char text[48];
  std::snprintf(text, sizeof text, "%.7g", value);
  return reference > ' ' && reference < 0x7F ? std::string(text) + " " + reference : std::string(text);
}

void GPSInfo(std::span<const std::uint8_t> record, const TFindingSink& sink) {
  const TBinaryFields fields(record, TBinaryFields(record, true).LongWord(0) == 1);
  const auto latitude = fields.Double(kLatitudeAt), longitude = fields.Double(kLongitudeAt);
  const char latitudeRef = record.size() > kLatitudeRefAt ? static_cast<char>(record[kLatitudeRefAt]) : 0;
  const char longitudeRef = record.size() > kLongitudeRefAt ? static_cast<char>(record[kLongitudeRefAt]) : 0;
  if (latitude && longitude) {
    sink.Add(TLeakClass::lcLocation, "GPSLatitude", Coordinate(*latitude, latitudeRef));
    sink.Add(TLeakClass::lcLocation, "GPSLongitude", Coordinate(*longitude, longitudeRef));
  } else {
    sink.Add(TLeakClass::lcLocation, "GPSInfo", ByteCountText(static_cast<long long>(record.size())));
  }
}

void Record(std::uint16_t type, std::span<const std::uint8_t> record, const TFindingSink& sink) {
  const auto size = static_cast<long long>(record.size());
  switch (type) {
    case rtRawData:
      return sink.Add(TLeakClass::lcPicture, "RawThermalImage", ByteCountText(size));
    case rtEmbeddedImage:
      return sink.Add(TLeakClass::lcPicture, "EmbeddedImage", ByteCountText(size));
    case rtCameraInfo:
      return CameraInfo(record, sink);
    case rtGPSInfo:
      return GPSInfo(record, sink);
    case rtFree:
    case rtMeasurementInfo:
    case rtPaletteInfo:
    case rtPiP:
    case rtParameterInfo:
      // Measurements, colours and the picture-in-picture geometry.
      return;
    default: {
      // Notes, voice and paint records, and those of later cameras.
      const auto strings = PrintableStrings(record);
      sink.Add(TLeakClass::lcText, "FLIR record " + std::to_string(type),
               strings.empty() ? ByteCountText(size) : JoinedStrings(strings));
      AddTextClues(strings, sink);
    }
  }
}

}  // namespace

void ScanFLIRData(std::span<const std::uint8_t> fff, const TFindingSink& sink) {
  if (fff.size() < kHeaderSize || !(StartsWith(fff, {"FFF\0", 4}) || StartsWith(fff, {"AFF\0", 4}))) {
    return ReportUnreadVendorData(fff, sink);
  }
  TBinaryFields header(fff, true);
  const std::uint32_t version = header.LongWord(kVersionAt).value_or(0);
  if (version < kFirstVersion || version > kLastVersion) header = TBinaryFields(fff, false);
  const std::uint32_t directory = header.LongWord(kDirectoryAt).value_or(0);
  const std::uint32_t count = header.LongWord(kCountAt).value_or(0);
  if (directory > fff.size()) return ReportUnreadVendorData(fff, sink);
  // A count that the data cannot hold is cut to the entries it holds.
  const std::size_t entries = std::min<std::size_t>(count, (fff.size() - directory) / kEntrySize);
  bool recordsOutside = entries < count;
  for (std::size_t k = 0; k < entries; ++k) {
    const std::size_t entry = directory + k * kEntrySize;
    const std::uint16_t type = header.Word(entry).value_or(rtFree);
    const std::uint32_t offset = header.LongWord(entry + kRecordOffsetAt).value_or(0);
    const std::uint32_t length = header.LongWord(entry + kRecordLengthAt).value_or(0);
    if (type == rtFree) continue;
    if (const auto record = header.Field(offset, length)) {
      Record(type, *record, sink);
    } else {
      recordsOutside = true;
    }
  }
  // Records the data does not hold whole are not read: what they hold is unknown.
  if (recordsOutside) ReportUnreadVendorData(fff, sink);
}

}  // namespace vorlanth
