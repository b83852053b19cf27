// Writing the Exif block of every shared photograph that loads, and reading
// it back: the tags arrive as the container holds them, the MakerNote stands
// where the camera put it, and the thumbnail's bytes are those of the source.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/tag_ids.h"
#include "platform/exceptions.h"
#include "platform/jpeg_image.h"
#include "tests/support/bytes.h"
#include "tests/support/exif_values.h"
#include "tests/support/needs_corpus.h"

namespace vorlanth {
namespace {

using namespace test;
using enum TExifIfdKind;

constexpr TExifIfdKind kKinds[] = {ikPrimary, ikExif, ikInterop, ikGps, ikThumbnail};

struct TagRecord {
  std::uint16_t id;
  TExifDataType type;
  std::int32_t count;
  Bytes bytes;
  bool operator==(const TagRecord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TagRecord& tag) {
  return out << "{0x" << std::hex << tag.id << std::dec << " type " << static_cast<int>(tag.type) << " x " << tag.count
             << ", " << tag.bytes.size() << " bytes}";
}

using Records = std::vector<TagRecord>;

// The tags whose values the writer rewrites: the pointers to the
// sub-directories and to the thumbnail, the thumbnail's compression and
// length, and the padding it removes.
bool RewrittenByTheWriter(TExifIfdKind kind, std::uint16_t id) {
  switch (kind) {
    case ikPrimary:
      return id == tagids::ExifPointer || id == tagids::GPSPointer || id == tagids::Padding;
    case ikExif:
      return id == tagids::InteropPointer || id == tagids::Padding;
    case ikThumbnail:
      return id == tagids::ThumbnailOffset || id == tagids::ThumbnailLength || id == tagids::Compression ||
             id == tagids::Padding;
    default:
      return id == tagids::Padding;
  }
}

Records RecordsOf(const TExifSection& section, bool skipRewritten) {
  Records records;
  for (const TExifTag* tag : section) {
    if (skipRewritten && RewrittenByTheWriter(section.Kind(), tag->ID())) continue;
    records.push_back({tag->ID(), tag->DataType(), tag->ElementCount(), DataOf(*tag)});
  }
  return records;
}

Bytes ThumbnailBytes(TExifData& data) {
  if (data.ExistingThumbnail() == nullptr) return {};
  TMemoryStream stream;
  data.Thumbnail().SaveToStream(stream);
  return stream.Bytes();
}

TEST(CorpusWriter, WrittenBlocksReadBackWithTheSameTags) {
  VORLANTH_NEEDS_CORPUS();
  int written = 0;
  int withMakerNote = 0;
  int withThumbnail = 0;
  for (const auto& path : CorpusJpegFiles()) {
    SCOPED_TRACE(path.string());
    TMemoryStream jpeg;
    jpeg.LoadFromFile(path.string());
    TExifData source;
    try {
      if (!source.ReadJPEGMetadata(jpeg)) continue;
    } catch (const Exception&) {
      continue;  // the damaged files that do not load have nothing to write
    }
    std::vector<Records> read;
    for (TExifIfdKind kind : kKinds) read.push_back(RecordsOf(source.Sections(kind), true));
    const TExifTag* makerNote = source.Sections(ikExif).Find(tagids::MakerNote);
    const std::uint32_t makerNoteOffset = makerNote != nullptr ? makerNote->SourceDataOffset() : 0;
    const Bytes thumbnail = ThumbnailBytes(source);

    TMemoryStream block;
    source.SaveToStream(block);
    block.SetPosition(0);
    TExifData reread;
    reread.LoadFromStream(block);
    ++written;

    EXPECT_EQ(reread.ByteOrder(), source.ByteOrder());
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
      const TExifIfdKind kind = kKinds[i];
      SCOPED_TRACE(static_cast<int>(kind));
      // Without a thumbnail IFD1 is not written; its tags stay in memory only.
      const bool dropped = kind == ikThumbnail && thumbnail.empty();
      // Exactly what the container holds after the write, pointers included ...
      EXPECT_EQ(RecordsOf(reread.Sections(kind), false), dropped ? Records{} : RecordsOf(source.Sections(kind), false));
      // ... which is what was read, but for the values the writer rewrites.
      EXPECT_EQ(RecordsOf(reread.Sections(kind), true), dropped ? Records{} : read[i]);
    }
    const TExifTag* rereadMakerNote = reread.Sections(ikExif).Find(tagids::MakerNote);
    EXPECT_EQ(rereadMakerNote != nullptr, makerNote != nullptr);
    if (rereadMakerNote != nullptr && rereadMakerNote->DataSize() > 4) {
      ++withMakerNote;
      EXPECT_EQ(rereadMakerNote->SourceDataOffset(), makerNoteOffset);
    }
    EXPECT_EQ(ThumbnailBytes(reread), thumbnail);
    if (!thumbnail.empty()) ++withThumbnail;
  }
  // The corpus holds these kinds of content; a walk that met none of them
  // would prove nothing.
  EXPECT_GT(written, 40);
  EXPECT_GT(withMakerNote, 20);
  EXPECT_GT(withThumbnail, 20);
}

}  // namespace
}  // namespace vorlanth
