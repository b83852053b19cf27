#pragma once

#include <cstdint>

// The value types of the container's enumerated named properties. In each,
// ordinal 0 stands for a tag that is absent (or holds nothing usable), and
// setting it removes the tag.
namespace vorlanth {

// The stored number is the ordinal.
enum class TTiffOrientation : std::uint8_t {
  toUndefined,
  toTopLeft,
  toTopRight,
  toBottomRight,
  toBottomLeft,
  toLeftTop,
  toRightTop,
  toRightBottom,
  toLeftBottom,
};

// Windows' star rating; the stored number is the ordinal.
enum class TWindowsStarRating : std::uint8_t {
  urUndefined,
  urOneStar,
  urTwoStars,
  urThreeStars,
  urFourStars,
  urFiveStars,
};

// The stored byte is the ordinal.
enum class TExifFileSource : std::uint8_t {
  fsUnknown,
  fsFilmScanner,
  fsReflectionPrintScanner,
  fsDigitalCamera,
};

enum class TExifSceneType : std::uint8_t {
  esUnknown,
  esDirectlyPhotographed,
};

// Stored as byte 0 (above) or 1 (below).
enum class TGPSAltitudeRef : std::uint8_t {
  alTagMissing,
  alAboveSeaLevel,
  alBelowSeaLevel,
};

// The GPS reference letters: each member after the first is one letter.
enum class TGPSStatus : std::uint8_t {
  stMissingOrInvalid,
  stMeasurementActive,  // A
  stMeasurementVoid,    // V
};

enum class TGPSMeasureMode : std::uint8_t {
  mmUnknown,
  mm2D,  // 2
  mm3D,  // 3
};

enum class TGPSSpeedRef : std::uint8_t {
  srMissingOrInvalid,
  srKilometresPerHour,  // K
  srMilesPerHour,       // M
  srKnots,              // N
};

enum class TGPSDirectionRef : std::uint8_t {
  drMissingOrInvalid,
  drTrueNorth,      // T
  drMagneticNorth,  // M
};

enum class TGPSDistanceRef : std::uint8_t {
  dsMissingOrInvalid,
  dsKilometres,  // K
  dsMiles,       // M
  dsKnots,       // N
};

}  // namespace vorlanth
