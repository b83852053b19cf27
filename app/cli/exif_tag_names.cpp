/*
 * Names Exif tags for the readable listing. IDs in the GPS section go to the GPS name table. Other
 * IDs are looked up first in a local table of structural and camera-setting tags, then in the leak
 * scan's tag rules, and are otherwise written as a hex ID. Of the local table, IDs 0x0001 and
 * 0x0002 match only inside the interoperability section, and the rest match only outside it.
 */
#include "app/cli/exif_tag_names.h"

#include <cstdio>
#include <string_view>

#include "metadata/scan/leak_class_tables.h"

namespace vorlanth {

namespace {

// One entry of the local table; Name views a string literal, so it stays valid for the program's
// whole run.
struct TTagName {
  std::uint16_t ID;
  std::string_view Name;
};

// The tags that tell nothing about the person and so are not in the leak
// scan's table: structure and the camera's settings.
constexpr TTagName kOtherTags[] = {
    {0x0001, "InteropIndex"},
    {0x0002, "InteropVersion"},
    {0x0100, "ImageWidth"},
    {0x0101, "ImageHeight"},
    {0x0102, "BitsPerSample"},
    {0x0103, "Compression"},
    {0x0106, "PhotometricInterpretation"},
    {0x0111, "StripOffsets"},
    {0x0112, "Orientation"},
    {0x0115, "SamplesPerPixel"},
    {0x0116, "RowsPerStrip"},
    {0x0117, "StripByteCounts"},
    {0x011A, "XResolution"},
    {0x011B, "YResolution"},
    {0x011C, "PlanarConfiguration"},
    {0x0128, "ResolutionUnit"},
    {0x0201, "ThumbnailOffset"},
    {0x0202, "ThumbnailLength"},
    {0x0213, "YCbCrPositioning"},
    {0x829A, "ExposureTime"},
    {0x829D, "FNumber"},
    {0x8769, "ExifOffset"},
    {0x8822, "ExposureProgram"},
    {0x8825, "GPSInfo"},
    {0x8827, "ISO"},
    {0x9000, "ExifVersion"},
    {0x9101, "ComponentsConfiguration"},
    {0x9102, "CompressedBitsPerPixel"},
    {0x9201, "ShutterSpeedValue"},
    {0x9202, "ApertureValue"},
    {0x9203, "BrightnessValue"},
    {0x9204, "ExposureCompensation"},
    {0x9205, "MaxApertureValue"},
    {0x9206, "SubjectDistance"},
    {0x9207, "MeteringMode"},
    {0x9208, "LightSource"},
    {0x9209, "Flash"},
    {0x920A, "FocalLength"},
    {0xA000, "FlashpixVersion"},
    {0xA001, "ColorSpace"},
    {0xA002, "ExifImageWidth"},
    {0xA003, "ExifImageHeight"},
    {0xA005, "InteropOffset"},
    {0xA20E, "FocalPlaneXResolution"},
    {0xA20F, "FocalPlaneYResolution"},
    {0xA210, "FocalPlaneResolutionUnit"},
    {0xA217, "SensingMethod"},
    {0xA300, "FileSource"},
    {0xA301, "SceneType"},
    {0xA401, "CustomRendered"},
    {0xA402, "ExposureMode"},
    {0xA403, "WhiteBalance"},
    {0xA404, "DigitalZoomRatio"},
    {0xA405, "FocalLengthIn35mmFormat"},
    {0xA406, "SceneCaptureType"},
    {0xA407, "GainControl"},
    {0xA408, "Contrast"},
    {0xA409, "Saturation"},
    {0xA40A, "Sharpness"},
    {0xA40C, "SubjectDistanceRange"},
};

}  // namespace

std::string ExifTagName(TExifIfdKind section, std::uint16_t id) {
  if (section == TExifIfdKind::ikGps) return GPSTagName(id);
  // The interoperability directory's two numbers would read as GPS or
  // image tags elsewhere.
  const bool interop = section == TExifIfdKind::ikInterop;
  for (const TTagName& tag : kOtherTags) {
    // In the interoperability section only 0x0001 and 0x0002 can match; elsewhere only the others
    // can. So 0x0001 in IFD0 skips the table, and 0x0100 in the interoperability section skips it
    // too.
    if (tag.ID == id && (tag.ID <= 0x0002) == interop) return std::string(tag.Name);
  }
  // The thumbnail's offset shares its number with the ThumbnailImage finding.
  if (const TExifTagRule* rule = FindExifTagRule(id); rule != nullptr && !interop) return std::string(rule->Name);
  // Every ID found in neither table ends here, as does any interoperability ID other than the two:
  // 0xABCD gives "tag 0xABCD", which fits the 16 bytes with its null.
  char text[16];
  std::snprintf(text, sizeof text, "tag 0x%04X", id);
  return text;
}

}  // namespace vorlanth
