#pragma once

#include <memory>

#include "metadata/exif/exif_data.h"

namespace vorlanth::test {

// A section that accepts every edit until it is sealed and then only those a
// plain section accepts, so a test can give it the tags of a read block.
class TSealableSection : public TExtendableExifSection {
 public:
  using TExtendableExifSection::TExtendableExifSection;

  static std::unique_ptr<TExifSection> Create(TCustomExifData* owner, TExifIfdKind kind) {
    return std::make_unique<TSealableSection>(owner, kind);
  }
  bool IsExtendable() const override { return !FSealed; }
  void Seal() { FSealed = true; }

 private:
  bool FSealed = false;
};

// The base container as it stands after reading a block: set up its tags,
// then Seal() it, and its sections refuse to change the layout. A tag keeps
// the size it was added with as the size it had when read.
class TSealedExifData : public TCustomExifData {
 public:
  TSealedExifData() : TCustomExifData(&TSealableSection::Create) {}

  void Seal() {
    for (int kind = 1; kind <= 5; ++kind) {
      static_cast<TSealableSection&>(Sections(static_cast<TExifIfdKind>(kind))).Seal();
    }
  }
};

}  // namespace vorlanth::test
