// Every photograph of the corpus that loads, and every bundled sample, as a
// JPEG picture with Exif: saved unchanged it is the same file; saved with its
// Exif cleared it keeps every other segment and the scan data byte for byte,
// brings its APP0 segments to the front and carries its XMP packet written
// anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "metadata/core/exceptions.h"
#include "metadata/core/stream_helper.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/jpeg_image_ex.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/jpeg/segment_parser.h"
#include "metadata/xmp/xmp_packet.h"
#include "tests/support/bytes.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/samples.h"

namespace vorlanth {
namespace {

using test::Bytes;

// A JPEG file taken apart around the segments the rewrite replaces.
struct TSplitJpeg {
  std::vector<Bytes> app0;   // every APP0 segment, in file order
  std::optional<Bytes> xmp;  // the data of the first XMP segment
  Bytes rest;                // everything after SOI but those and, if asked, the first Exif segment
};

TSplitJpeg Split(const Bytes& jpeg, bool takeOutExif) {
  TMemoryStream stream(jpeg);
  TSplitJpeg split;
  std::vector<std::pair<std::int64_t, std::int64_t>> cut;  // offset and size of what is taken out
  bool exifSeen = false;
  for (const auto& segment : EnumerateJPEGSegments(stream, {JPEGMarker::APP0, JPEGMarker::APP1})) {
    const auto begin = jpeg.begin() + segment->Offset();
    const TSegmentKind kind = IdentifySegment(segment->Marker(), segment->Data().Bytes()).Kind;
    if (segment->Marker() == JPEGMarker::APP0) {
      split.app0.emplace_back(begin, begin + segment->TotalSize());
    } else if (!exifSeen && kind == TSegmentKind::skExif) {
      exifSeen = true;
      if (!takeOutExif) continue;
    } else if (!split.xmp && kind == TSegmentKind::skXMP) {
      split.xmp = segment->Data().Bytes();
    } else {
      continue;
    }
    cut.emplace_back(segment->Offset(), segment->TotalSize());
  }
  std::int64_t at = 2;
  for (const auto& [offset, size] : cut) {
    split.rest.insert(split.rest.end(), jpeg.begin() + at, jpeg.begin() + offset);
    at = offset + size;
  }
  split.rest.insert(split.rest.end(), jpeg.begin() + at, jpeg.end());
  return split;
}

// The source's packet as the library writes it after reading it.
std::optional<Bytes> PacketWrittenAnew(const std::optional<Bytes>& xmp) {
  if (!xmp) return std::nullopt;
  TXMPPacket packet;
  TMemoryStream payload(*xmp);
  packet.LoadFromStream(payload);
  if (packet.IsEmpty() && !packet.HasDocument()) return std::nullopt;
  packet.SetHasSegmentHeader(true);
  TMemoryStream written;
  packet.SaveToStream(written);
  return written.Bytes();
}

Bytes Saved(TJpegImageEx& image) {
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

// The cleared save of source: every segment but the first Exif one and the
// scan data as they were, APP0 segments first, the XMP packet written anew.
void ExpectEverythingButTheExifKept(const Bytes& source, const Bytes& output) {
  const TSplitJpeg before = Split(source, true);
  const TSplitJpeg after = Split(output, false);
  EXPECT_EQ(after.rest, before.rest);
  EXPECT_EQ(after.app0, before.app0);
  Bytes head = test::MakeBytes({0xFF, 0xD8});
  for (const Bytes& app0 : before.app0) head.insert(head.end(), app0.begin(), app0.end());
  ASSERT_GE(output.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), output.begin())) << "APP0 segments first";
  EXPECT_EQ(after.xmp, PacketWrittenAnew(before.xmp));
}

// Checks the unchanged save of one file and, where it has Exif, the cleared
// one; returns whether its Exif was cleared.
bool ExpectExactAndClearedSaves(const std::filesystem::path& path) {
  SCOPED_TRACE(path.string());
  const Bytes source = test::ReadFile(path.string());
  TJpegImageEx image;
  try {
    image.LoadFromFile(path.string());
  } catch (const Exception&) {
    return false;  // the damaged files the loader refuses
  }
  EXPECT_EQ(Saved(image), source);
  if (image.ExifData().IsEmpty()) return false;

  image.ExifData().Clear(false);
  ExpectEverythingButTheExifKept(source, Saved(image));
  return true;
}

int ClearedOf(const std::vector<std::filesystem::path>& files) {
  int cleared = 0;
  for (const auto& path : files) cleared += ExpectExactAndClearedSaves(path) ? 1 : 0;
  return cleared;
}

TEST(JpegImageExCorpus, UnchangedSavesAreExactAndClearedOnesKeepEverythingButTheExif) {
  VORLANTH_NEEDS_CORPUS();
  EXPECT_GT(ClearedOf(test::CorpusJpegFiles()), 40);
}

// The two samples with Exif, one with XMP and APP0, in every clone.
TEST(JpegImageExCorpus, TheSamplesSaveUnchangedExactlyAndClearedKeepEverythingButTheExif) {
  EXPECT_EQ(ClearedOf(test::SampleJpegFiles()), 2);
}

}  // namespace
}  // namespace vorlanth
