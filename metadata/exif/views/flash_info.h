#pragma once

#include <cstdint>

#include "metadata/exif/rational.h"
#include "platform/object.h"

namespace vorlanth {

class TCustomExifData;

// Bits 3-4 of the flag word, as a number.
enum class TExifFlashMode : std::uint8_t {
  efUnknown,
  efCompulsoryFire,
  efCompulsorySuppression,
  efAuto,
};

// Bits 1-2 of the flag word: whether the camera can detect the strobe's
// return light, and whether it did.
enum class TExifStrobeLight : std::uint8_t {
  esNoDetectionFunction,
  esUndetected,
  esDetected,
};

// A view over the Flash tag of its container's Exif sub-directory: one SHORT
// of bit fields, read and written on every access (an absent tag reads 0).
// Each setter changes its bits and keeps the others, bits 7-15 included; a
// word of 0 removes the tag. What is stored is mirrored into the XMP packet
// as the structure exif:Flash under the container's update policy.
class TExifFlashInfo : public TPersistent {
 public:
  explicit TExifFlashInfo(TCustomExifData* owner) : FOwner(owner) {}
  TExifFlashInfo(const TExifFlashInfo&) = delete;
  TExifFlashInfo& operator=(const TExifFlashInfo&) = delete;

  bool Fired() const;
  void SetFired(bool value);
  TExifFlashMode Mode() const;
  void SetMode(TExifFlashMode value);
  // False when the camera has no flash function.
  bool Present() const;
  void SetPresent(bool value);
  bool RedEyeReduction() const;
  void SetRedEyeReduction(bool value);
  TExifStrobeLight StrobeLight() const;
  void SetStrobeLight(TExifStrobeLight value);

  // Copies the source's flag word and flash energy, in one update bracket of
  // the container; any other class raises EConvertError.
  void Assign(const TPersistent& source) override;
  // Null stands for no source: the flag word and the flash energy are removed.
  void Assign(const TPersistent* source);

 private:
  std::uint16_t FlagWord() const;
  void WriteFlagWord(std::uint16_t word);
  void WriteFlashEnergy(TRationalValue value);
  void AssignFrom(const TExifFlashInfo* source);

  TCustomExifData* FOwner;
};

}  // namespace vorlanth
