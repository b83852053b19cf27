#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "metadata/cleaning/head_cleaning.h"
#include "platform/file_stream.h"
#include "platform/stream.h"

namespace vorlanth {

// The first Exif block of a file, as --show lists its tags.
struct TFirstExifBlock {
  // The block with an "Exif" signature in front of its TIFF data, as the
  // container reads it.
  std::vector<std::uint8_t> Data;
  // What is damaged in it, in plain words; empty when it reads cleanly.
  std::string Damage;
};

// A picture file's structure, read once from a bounded walk of the file,
// behind the one interface every format offers the cleaning job: it plans
// the cleaned file as pieces (WriteCleanedFile writes them) and checks the
// file written, so the job never knows which format it holds.
class TPictureLayout {
 public:
  virtual ~TPictureLayout() = default;

  // The cleaned file by the rules; source is the file the structure was
  // read from, for what the plan must read beyond it.
  virtual TCleanedHead Clean(const TCleaningRules& rules, TStream& source) const = 0;

  // The last look at the file written from cleaned (a copy of the source
  // when nothing changed), before it may take a name: EPictureStructureError
  // when it holds what the rules remove or lost what the picture needs,
  // EWriteError when a copy is not its source.
  virtual void CheckWritten(TFileStream& output, const TCleanedHead& cleaned, const TCleaningRules& rules) const = 0;

  // The first Exif block, found as the cleaning finds it; nullopt when
  // there is none. source as for Clean.
  virtual std::optional<TFirstExifBlock> FirstExifBlock(TStream& source) const = 0;
};

// The layout of a format whose structure is read into a source object
// that free functions plan (CleanOf) and check a written file by (CheckOf);
// only the first Exif block is left to each format.
template <typename TSource, TCleanedHead (*CleanOf)(const TSource&, const TCleaningRules&),
          void (*CheckOf)(TStream&, const TSource&, const TCleanedHead&, const TCleaningRules&)>
class TReadPictureLayout : public TPictureLayout {
 public:
  explicit TReadPictureLayout(TSource source) : FSource(std::move(source)) {}

  TCleanedHead Clean(const TCleaningRules& rules, TStream&) const override { return CleanOf(FSource, rules); }
  void CheckWritten(TFileStream& output, const TCleanedHead& cleaned, const TCleaningRules& rules) const override {
    CheckOf(output, FSource, cleaned, rules);
  }

 protected:
  const TSource& Source() const { return FSource; }

 private:
  TSource FSource;
};

}  // namespace vorlanth
