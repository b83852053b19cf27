#pragma once

#include "metadata/cleaning/picture_layout.h"
#include "metadata/jpeg/jpeg_head.h"

namespace vorlanth {

// A JPEG file's layout: its head, cleaned by CleanJPEGHead and checked by
// CheckWrittenJPEGFile.
class TJPEGLayout : public TPictureLayout {
 public:
  explicit TJPEGLayout(TJPEGHead head) : FHead(std::move(head)) {}

  TCleanedHead Clean(const TCleaningRules& rules, TStream& source) const override;
  void CheckWritten(TFileStream& output, const TCleanedHead& cleaned, const TCleaningRules& rules) const override;
  std::optional<TFirstExifBlock> FirstExifBlock(TStream& source) const override;

 private:
  TJPEGHead FHead;
};

}  // namespace vorlanth
