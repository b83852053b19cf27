/*
 * Collects the 16-bit numbers that named properties look up in a section, grouped by the directory
 * whose section must be searched, because GPS numbers restart at 0 and mean something only in the
 * GPS section.
 */
#pragma once

#include <cstdint>

// Numbers of the tags behind the container's named properties and views.
namespace vorlanth::tagids {

// Primary directory (IFD0) and, where marked, the thumbnail directory (IFD1).
inline constexpr std::uint16_t ImageDescription = 0x010E;
// Make and Model are ASCII tags whose setters also write tiff:Make and tiff:Model.
inline constexpr std::uint16_t Make = 0x010F;
inline constexpr std::uint16_t Model = 0x0110;
inline constexpr std::uint16_t Orientation = 0x0112;     // also IFD1
inline constexpr std::uint16_t XResolution = 0x011A;     // also IFD1
inline constexpr std::uint16_t YResolution = 0x011B;     // also IFD1
inline constexpr std::uint16_t ResolutionUnit = 0x0128;  // also IFD1
// Setting Software writes two XMP properties, xmp:CreatorTool and tiff:Software, after the tag.
inline constexpr std::uint16_t Software = 0x0131;
inline constexpr std::uint16_t DateTime = 0x0132;
inline constexpr std::uint16_t Artist = 0x013B;
// Rating's stored number is a TWindowsStarRating ordinal, where 0 stands for no usable rating.
inline constexpr std::uint16_t Rating = 0x4746;
inline constexpr std::uint16_t Copyright = 0x8298;
// The XP tags hold UTF-16 text and go through the section's wide-string access. Keywords also fill
// two unordered XMP arrays.
inline constexpr std::uint16_t XPComment = 0x9C9C;
inline constexpr std::uint16_t XPAuthor = 0x9C9D;
inline constexpr std::uint16_t XPKeywords = 0x9C9E;

// Exif sub-directory.
inline constexpr std::uint16_t SpectralSensitivity = 0x8824;
inline constexpr std::uint16_t ISOSpeedRatings = 0x8827;
inline constexpr std::uint16_t ExifVersion = 0x9000;
inline constexpr std::uint16_t DateTimeOriginal = 0x9003;
inline constexpr std::uint16_t DateTimeDigitized = 0x9004;
inline constexpr std::uint16_t Flash = 0x9209;
inline constexpr std::uint16_t UserComment = 0x9286;
// The three sub-second tags are written as ASCII with no XMP mirror at all.
inline constexpr std::uint16_t SubsecTime = 0x9290;
inline constexpr std::uint16_t SubsecTimeOriginal = 0x9291;
inline constexpr std::uint16_t SubsecTimeDigitized = 0x9292;
inline constexpr std::uint16_t FlashPixVersion = 0xA000;
// Both pixel sizes are read through GetLongIntValue. Their writer keeps a single SHORT while the
// value fits in 16 bits and uses one LONG otherwise.
inline constexpr std::uint16_t ExifImageWidth = 0xA002;
inline constexpr std::uint16_t ExifImageHeight = 0xA003;
inline constexpr std::uint16_t RelatedSoundFile = 0xA004;
inline constexpr std::uint16_t FlashEnergy = 0xA20B;
inline constexpr std::uint16_t FocalPlaneXResolution = 0xA20E;
inline constexpr std::uint16_t FocalPlaneYResolution = 0xA20F;
inline constexpr std::uint16_t FocalPlaneResolutionUnit = 0xA210;
inline constexpr std::uint16_t FileSource = 0xA300;
inline constexpr std::uint16_t SceneType = 0xA301;
// Stored as a single word at element 0 through SetWordValue.
inline constexpr std::uint16_t FocalLengthIn35mmFilm = 0xA405;
inline constexpr std::uint16_t ImageUniqueID = 0xA420;
// Where a writer of this library noted the MakerNote's offset in the block.
inline constexpr std::uint16_t MakerNoteDataOffset = 0xEA1D;

// GPS sub-directory.
inline constexpr std::uint16_t GPSVersionID = 0x0000;
// Reference letters like this one have no XMP name of their own. Their entries in the GPS name
// table are empty.
inline constexpr std::uint16_t GPSLatitudeRef = 0x0001;
inline constexpr std::uint16_t GPSLatitude = 0x0002;
inline constexpr std::uint16_t GPSLongitudeRef = 0x0003;
inline constexpr std::uint16_t GPSLongitude = 0x0004;
inline constexpr std::uint16_t GPSAltitudeRef = 0x0005;
inline constexpr std::uint16_t GPSTimeStamp = 0x0007;
inline constexpr std::uint16_t GPSSatellites = 0x0008;
inline constexpr std::uint16_t GPSStatus = 0x0009;
inline constexpr std::uint16_t GPSMeasureMode = 0x000A;
inline constexpr std::uint16_t GPSSpeedRef = 0x000C;
inline constexpr std::uint16_t GPSTrackRef = 0x000E;
inline constexpr std::uint16_t GPSImgDirectionRef = 0x0010;
inline constexpr std::uint16_t GPSMapDatum = 0x0012;
inline constexpr std::uint16_t GPSDestLatitude = 0x0014;
inline constexpr std::uint16_t GPSDestLongitude = 0x0016;
inline constexpr std::uint16_t GPSDestBearingRef = 0x0017;
// 0x0019 is 25, one of the empty entries in the GPS name table.
inline constexpr std::uint16_t GPSDestDistanceRef = 0x0019;
// 0x001D is 29, past the last named GPS entry that is not empty. In XMP, GPSTimeStamp's text
// carries the whole date-time instead.
inline constexpr std::uint16_t GPSDateStamp = 0x001D;

}  // namespace vorlanth::tagids
