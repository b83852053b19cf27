// Writing Exif blocks: the exact layout of small blocks, the pointer tags of
// the sub-directories, both byte orders for every value type, padding, the
// limits of the format, and the streamed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "platform/date_time.h"
#include "platform/filer.h"
#include "tests/support/exif_block.h"
#include "tests/support/exif_values.h"
#include "tests/support/written_block.h"

namespace vorlanth {
namespace {

using namespace test;
using enum TExifDataType;
using enum TExifIfdKind;
using enum TTiffByteOrder;

std::vector<std::uint16_t> IDs(const TExifSection& section) {
  std::vector<std::uint16_t> ids;
  for (const TExifTag* tag : section) ids.push_back(tag->ID());
  return ids;
}

TEST(ExifWriter, AnEmptyContainerWritesTheHeaderAndAnEmptyIFD0) {
  struct Case {
    TTiffByteOrder order;
    Bytes expected;
  };
  const Case cases[] = {
      {boLittleEndian, MakeBytes({0x45, 0x78, 0x69, 0x66, 0, 0, 0x49, 0x49, 0x2A, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {boBigEndian, MakeBytes({0x45, 0x78, 0x69, 0x66, 0, 0, 0x4D, 0x4D, 0, 0x2A, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    TExifData data;
    data.SetByteOrder(c.order);
    EXPECT_EQ(SavedBlock(data), c.expected);
  }
}

TEST(ExifWriter, OneTextTagMakesA38ByteBlock) {
  TExifData data;
  data.Sections(ikPrimary).AddOrUpdate(0x010F, dtAscii, 6, BytesOf(std::string_view("Abcde\0", 6)));
  // IFD0 at 8: one entry whose value follows the directory at 8 + 2 + 12 + 4.
  const Bytes expected = Concat({BytesOf(std::string_view("Exif\0\0II", 8)), MakeBytes({0x2A, 0, 8, 0, 0, 0}),
                                 MakeBytes({1, 0, 0x0F, 0x01, 2, 0, 6, 0, 0, 0, 26, 0, 0, 0, 0, 0, 0, 0}),
                                 BytesOf(std::string_view("Abcde\0", 6))});
  EXPECT_EQ(SavedBlock(data), expected);
  EXPECT_EQ(expected.size(), 38u);
}

TEST(ExifWriter, WritingTwiceGivesTheSameBlock) {
  TExifData data;
  data.SetCameraMake("Maker");
  data.SetExifImageWidth(640);
  data.Sections(ikInterop).SetStringValue(0x0001, "R98");
  data.Sections(ikGps).SetByteValue(0x0000, 0, 2);
  const Bytes first = SavedBlock(data);
  EXPECT_EQ(SavedBlock(data), first);
}

// Each sub-directory is named by a pointer tag in its parent; the writer
// adds it when the directory is written, even to a parent that held nothing
// else, and gives it the directory's offset.
TEST(ExifWriter, PointerTagsNameTheDirectoriesTheyLeadTo) {
  TExifData data;
  data.Sections(ikInterop).SetStringValue(0x0001, "R98");
  data.Sections(ikGps).SetByteValue(0x0000, 0, 2);
  const TWrittenBlock block(SavedBlock(data));

  const std::uint32_t ifd0 = block.FirstDirectory();
  EXPECT_EQ(ifd0, 8u);
  ASSERT_EQ(block.EntryCount(ifd0), 2);
  const auto exifPointer = block.Find(ifd0, 0x8769);
  const auto gpsPointer = block.Find(ifd0, 0x8825);
  ASSERT_TRUE(exifPointer && gpsPointer);
  EXPECT_EQ(exifPointer->type, static_cast<std::uint16_t>(dtLong));
  EXPECT_EQ(exifPointer->count, 1u);
  // Kind order: IFD0, Exif, Interop, GPS, each right behind the one before.
  EXPECT_EQ(exifPointer->field, block.DirectoryEnd(ifd0));
  const auto interopPointer = block.Find(exifPointer->field, 0xA005);
  ASSERT_TRUE(interopPointer);
  EXPECT_EQ(block.EntryCount(exifPointer->field), 1);
  EXPECT_EQ(interopPointer->field, block.DirectoryEnd(exifPointer->field));
  EXPECT_EQ(block.Slice(block.Find(interopPointer->field, 0x0001)->fieldAt, 4), BytesOf(std::string_view("R98\0", 4)));
  EXPECT_EQ(gpsPointer->field, block.DirectoryEnd(interopPointer->field));
  EXPECT_EQ(block.DirectoryEnd(gpsPointer->field) + TWrittenBlock::kTiff, block.Size());

  // The container keeps the pointer tags and their values.
  EXPECT_EQ(data.Sections(ikPrimary).GetLongIntValue(0x8769, 0, 0), static_cast<std::int32_t>(exifPointer->field));
  EXPECT_EQ(data.Sections(ikExif).GetLongIntValue(0xA005, 0, 0), static_cast<std::int32_t>(interopPointer->field));
  TExifData reread;
  LoadBlock(reread, block.All());
  EXPECT_EQ(reread.Sections(ikInterop).GetStringValue(0x0001), "R98");
  EXPECT_EQ(reread.Sections(ikGps).GetByteValue(0x0000, 0, 0), 2);
}

TEST(ExifWriter, PointerTagsGoWhenTheirDirectoriesHaveNothingToWrite) {
  TExifData data;
  data.Sections(ikExif).SetStringValue(0x9003, "2001:02:03 04:05:06");
  data.Sections(ikGps).SetByteValue(0x0000, 0, 2);
  SavedBlock(data);
  ASSERT_EQ(IDs(data.Sections(ikPrimary)), (std::vector<std::uint16_t>{0x8769, 0x8825}));

  data.Sections(ikExif).Clear();
  data.Sections(ikGps).Clear();
  int changes = 0;
  data.SetOnChange([&](TObject*) { ++changes; });
  const Bytes block = SavedBlock(data);
  EXPECT_EQ(data.Sections(ikPrimary).Count(), 0);
  EXPECT_EQ(changes, 2);  // one report per removed pointer
  EXPECT_EQ(block.size(), 20u);
}

// A pointer held twice, its directory read or not: one pointer at most is
// written, to where its directory now stands, and a second save of the same
// container gives the same block.
TEST(ExifWriter, APointerHeldTwiceIsWrittenOnce) {
  struct TCase {
    const char* name;
    TEntry first;
    TEntry second;
    bool directoryRead;
  };
  const TCase cases[] = {
      {"both lead to the directory", At(0xA005, dtLong, 1, 70), At(0xA005, dtLong, 1, 70), true},
      {"the second leads outside the block", At(0xA005, dtLong, 1, 70), At(0xA005, dtLong, 1, 0x7000), true},
      {"the first is no pointer, so none is followed", At(0xA005, dtShort, 1, 1), At(0xA005, dtLong, 1, 70), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTiffBuilder source(boBigEndian);
    source.Directory(8, {At(0x8769, dtLong, 1, 26)})
        .Directory(26, {Inline(0x9000, dtUndefined, 4, BytesOf("0230")), c.first, c.second})
        .Directory(70, {Inline(0x0001, dtAscii, 4, BytesOf(std::string_view("R98\0", 4)))});
    TExifData data;
    LoadBlock(data, source.Block());
    const Bytes saved = SavedBlock(data);
    EXPECT_EQ(SavedBlock(data), saved);

    const TWrittenBlock block(saved);
    const std::uint32_t exif = block.Find(8, 0x8769)->field;
    int pointers = 0;
    for (int i = 0; i < block.EntryCount(exif); ++i) pointers += block.EntryAt(exif, i).id == 0xA005 ? 1 : 0;
    EXPECT_EQ(pointers, c.directoryRead ? 1 : 0);
    TExifData reread;
    LoadBlock(reread, saved);
    EXPECT_EQ(reread.Sections(ikInterop).GetStringValue(0x0001), c.directoryRead ? "R98" : "");
  }
}

TEST(ExifWriter, APointerOfAnotherTypeBecomesASingleLong) {
  TTiffBuilder source(boBigEndian);
  source.Directory(8, {At(0x8769, dtIfd, 1, 26)}).Directory(26, {Inline(0x9000, dtUndefined, 4, BytesOf("0230"))});
  TExifData data;
  LoadBlock(data, source.Block());
  const TWrittenBlock block(SavedBlock(data));
  const auto pointer = block.Find(8, 0x8769);
  ASSERT_TRUE(pointer);
  EXPECT_EQ(pointer->type, static_cast<std::uint16_t>(dtLong));
  EXPECT_EQ(block.Find(pointer->field, 0x9000)->field, 0x30323330u);
}

// Values of every size, inline and behind the directory, in both byte
// orders: each element swapped on its own, a double as a whole, a fraction
// as two numbers.
TEST(ExifWriter, ValuesAreWrittenElementByElementInTheBlocksByteOrder) {
  struct Case {
    TExifDataType type;
    Bytes host;
    Bytes bigEndian;  // the little-endian form is the host form
  };
  const Case cases[] = {
      {dtByte, MakeBytes({1, 2, 3}), MakeBytes({1, 2, 3})},
      {dtAscii, BytesOf("abcdef"), BytesOf("abcdef")},
      {dtUndefined, MakeBytes({9, 8, 7, 6, 5}), MakeBytes({9, 8, 7, 6, 5})},
      {dtShort, HostBytes<std::uint16_t>({0x0102, 0x0304}), MakeBytes({1, 2, 3, 4})},
      {dtSShort, HostBytes<std::int16_t>({-2, 1, 3}), MakeBytes({0xFF, 0xFE, 0, 1, 0, 3})},
      {dtLong, HostBytes<std::uint32_t>({0x01020304}), MakeBytes({1, 2, 3, 4})},
      {dtSLong, HostBytes<std::int32_t>({-2, 5}), MakeBytes({0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 5})},
      {dtFloat, HostBytes<float>({1.5f}), MakeBytes({0x3F, 0xC0, 0, 0})},
      {dtIfd, HostBytes<std::uint32_t>({0x0A0B0C0D, 1}), MakeBytes({0x0A, 0x0B, 0x0C, 0x0D, 0, 0, 0, 1})},
      {dtRational, HostBytes<std::uint32_t>({72, 1}), MakeBytes({0, 0, 0, 72, 0, 0, 0, 1})},
      {dtSRational, HostBytes<std::int32_t>({-1, 3}), MakeBytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 3})},
      {dtDouble, HostBytes<double>({1.0}), MakeBytes({0x3F, 0xF0, 0, 0, 0, 0, 0, 0})},
  };
  for (TTiffByteOrder order : {boLittleEndian, boBigEndian}) {
    for (const Case& c : cases) {
      const auto label =
          std::string(order == boBigEndian ? "MM" : "II") + " type " + std::to_string(static_cast<int>(c.type));
      TExifData data;
      data.SetByteOrder(order);
      SetValue(data.Sections(ikPrimary).Add(0x9999, c.type, 0), c.type, c.host);
      const TWrittenBlock block(SavedBlock(data));
      const TWrittenBlock::Entry entry = block.EntryAt(8, 0);
      EXPECT_EQ(entry.type, static_cast<std::uint16_t>(c.type)) << label;
      EXPECT_EQ(entry.count, c.host.size() / ElementSize(c.type)) << label;
      const Bytes& expected = order == boBigEndian ? c.bigEndian : c.host;
      if (expected.size() > 4) {
        EXPECT_EQ(entry.field, block.DirectoryEnd(8)) << label;
        EXPECT_EQ(block.Slice(entry.field, expected.size()), expected) << label;
      } else {
        Bytes field = expected;
        field.resize(4, 0);
        EXPECT_EQ(block.Slice(entry.fieldAt, 4), field) << label;
      }
      TExifData reread;
      LoadBlock(reread, block.All());
      EXPECT_EQ(DataOf(*reread.Sections(ikPrimary).Find(0x9999)), c.host) << label;
    }
  }
}

TEST(ExifWriter, ABlockReadBigEndianIsWrittenBigEndian) {
  TExifData data;
  LoadBlock(data, TTiffBuilder(boBigEndian).Directory(8, {Inline(0x0112, dtShort, 1, MakeBytes({0, 6}))}).Block());
  data.SetCameraMake("Abc");
  const TWrittenBlock block(SavedBlock(data));
  EXPECT_EQ(block.Slice(0, 8), MakeBytes({'M', 'M', 0, 0x2A, 0, 0, 0, 8}));
  ASSERT_EQ(block.EntryCount(8), 2);
  EXPECT_EQ(block.EntryAt(8, 0).id, 0x010F);
  EXPECT_EQ(block.Slice(block.EntryAt(8, 1).fieldAt, 4), MakeBytes({0, 6, 0, 0}));
}

// A tag of a type without element size holds nothing, so its entry claims
// nothing either, whatever count it had in the file.
TEST(ExifWriter, TypesWithoutElementSizeDeclareNoElements) {
  TTiffBuilder source(boLittleEndian);
  source.Directory(8, {{0x9999, 14, 1000, 0x12345678}, Inline(0x010F, dtAscii, 2, BytesOf("a\0"))});
  TExifData data;
  LoadBlock(data, source.Block());
  const TWrittenBlock block(SavedBlock(data));
  const TWrittenBlock::Entry entry = block.EntryAt(8, 1);
  EXPECT_EQ(entry.id, 0x9999);
  EXPECT_EQ(entry.type, 14);
  EXPECT_EQ(entry.count, 0u);
  EXPECT_EQ(entry.field, 0u);
  EXPECT_EQ(block.Size(), TWrittenBlock::kTiff + block.DirectoryEnd(8));
}

TEST(ExifWriter, IFD1IsWrittenOnlyWithAThumbnail) {
  TExifData data;
  data.SetCameraMake("Abc");
  data.Sections(ikThumbnail).SetWordValue(0x0103, 0, 6);
  data.Sections(ikThumbnail).SetLongWordValue(0x0201, 0, 1234);
  const TWrittenBlock block(SavedBlock(data));
  EXPECT_EQ(block.Link(8), 0u);
  EXPECT_EQ(block.Size(), TWrittenBlock::kTiff + block.DirectoryEnd(8));
  // The tags stay in the container as they were.
  EXPECT_EQ(data.Sections(ikThumbnail).GetLongIntValue(0x0201, 0, 0), 1234);
}

TEST(ExifWriter, PaddingGoesFromContainerAndBlockUnlessKept) {
  const Bytes padding = MakeBytes({0x1C, 0xEA, 0, 0, 0, 0, 0, 0});
  for (bool remove : {true, false}) {
    TExifData data;
    data.SetRemovePaddingTagsOnSave(remove);
    data.SetCameraMake("Abc");
    data.Sections(ikPrimary).AddOrUpdate(0xEA1C, dtUndefined, 8, padding);
    const TWrittenBlock block(SavedBlock(data));
    EXPECT_EQ(data.Sections(ikPrimary).Find(0xEA1C) == nullptr, remove);
    EXPECT_EQ(block.Find(8, 0xEA1C).has_value(), !remove);
    EXPECT_EQ(block.EntryCount(8), remove ? 1 : 2);
  }
}

// A directory's count is 16 bits: a section that the writer's own pointer
// tag takes beyond that is refused before anything reaches the stream.
TEST(ExifWriter, ADirectoryOfMoreThan65535TagsIsRefused) {
  constexpr std::uint32_t kEntries = 65535;
  Bytes tiff = TTiffBuilder(boLittleEndian).Tiff();
  tiff.resize(8 + 2 + 12 * kEntries + 4);
  tiff[8] = 0xFF;
  tiff[9] = 0xFF;
  for (std::uint32_t i = 0; i < kEntries; ++i) {
    tiff[10 + 12 * i] = 1;  // ID 1, type 1, count 1: an inline byte
    tiff[12 + 12 * i] = 1;
    tiff[14 + 12 * i] = 1;
  }
  TExifData data;
  LoadBlock(data, Concat({BytesOf(std::string_view("Exif\0\0", 6)), tiff}));
  ASSERT_EQ(data.Sections(ikPrimary).Count(), 65535);
  EXPECT_GT(SavedBlock(data).size(), 12u * kEntries);

  data.SetExifImageWidth(1);
  TMemoryStream stream;
  try {
    data.SaveToStream(stream);
    ADD_FAILURE() << "written";
  } catch (const EExifBlockTooLarge& error) {
    EXPECT_EQ(error.Message(), "A directory of an Exif block can hold at most 65535 tags; 65536 were to be written");
  }
  EXPECT_EQ(stream.Size(), 0);
}

// A stream of a given size that holds the given bytes at its start and
// zeros everywhere else, so a test can read a block of gigabytes.
class TSparseStream : public TStream {
 public:
  TSparseStream(Bytes head, std::int64_t size) : FHead(std::move(head)), FSize(size) {}

  std::size_t Read(void* buffer, std::size_t count) override {
    const auto available = static_cast<std::size_t>(std::clamp<std::int64_t>(FSize - FPosition, 0, FSize));
    count = std::min(count, available);
    auto* out = static_cast<std::uint8_t*>(buffer);
    for (std::size_t i = 0; i < count; ++i) {
      const auto at = static_cast<std::size_t>(FPosition) + i;
      out[i] = at < FHead.size() ? FHead[at] : 0;
    }
    FPosition += static_cast<std::int64_t>(count);
    return count;
  }
  std::size_t Write(const void*, std::size_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
    FPosition = (origin == TSeekOrigin::soBeginning ? 0
                 : origin == TSeekOrigin::soCurrent ? FPosition
                                                    : FSize) +
                offset;
    return FPosition;
  }
  std::int64_t Size() override { return FSize; }
  void SetSize(std::int64_t) override {}

 private:
  Bytes FHead;
  std::int64_t FSize;
  std::int64_t FPosition = 0;
};

// Offsets inside a block are 32 bits; a MakerNote kept near the end of that
// range leaves no room for the block, which is refused before any buffer
// for it is made.
TEST(ExifWriter, ABlockBeyondThe32BitOffsetsIsRefused) {
  constexpr std::uint32_t kMakerNoteAt = 0xFFFFFF00;
  TTiffBuilder source(boLittleEndian);
  source.Directory(8, {At(0x8769, dtLong, 1, 26)}).Directory(26, {At(0x927C, dtUndefined, 0x200, kMakerNoteAt)});
  TSparseStream stream(source.Block(), 6 + std::int64_t{kMakerNoteAt} + 0x200);
  TExifData data;
  data.LoadFromStream(stream);
  ASSERT_EQ(data.Sections(ikExif).Find(0x927C)->SourceDataOffset(), kMakerNoteAt);

  data.SetMakerNotePosition(TExifData::TMakerNotePositioning::mpNeverMove);
  TMemoryStream written;
  try {
    data.SaveToStream(written);
    ADD_FAILURE() << "written";
  } catch (const EExifBlockTooLarge& error) {
    EXPECT_EQ(error.Message(),
              "An Exif block can hold at most 4294967295 bytes of TIFF data; 4294967552 bytes were to be written");
  }
  EXPECT_EQ(written.Size(), 0);
}

TEST(ExifWriter, DataPropertyRoundTripsTheBlock) {
  TExifData empty;
  EXPECT_TRUE(WriteBinaryProperties(empty).empty());

  TExifData source;
  source.SetByteOrder(boBigEndian);
  source.SetCameraMake("Abc");
  source.SetDateTimeOriginal(EncodeDateTime({2001, 2, 3, 4, 5, 6, 0}));
  source.Sections(ikGps).SetByteValue(0x0000, 0, 2);
  TMemoryStream thumbnail(EncodedPicture(16, 8));
  source.Thumbnail().LoadFromStream(thumbnail);
  const TBinaryProperties properties = WriteBinaryProperties(source);
  ASSERT_EQ(properties.count("Data"), 1u);
  EXPECT_EQ(properties.at("Data"), SavedBlock(source));

  TExifData target;
  ReadBinaryProperties(target, properties);
  for (TExifIfdKind kind : {ikPrimary, ikExif, ikInterop, ikGps, ikThumbnail}) {
    ASSERT_EQ(IDs(target.Sections(kind)), IDs(source.Sections(kind))) << static_cast<int>(kind);
    for (int i = 0; i < source.Sections(kind).Count(); ++i) {
      EXPECT_EQ(DataOf(target.Sections(kind).Tags(i)), DataOf(source.Sections(kind).Tags(i)));
    }
  }
  EXPECT_EQ(target.ByteOrder(), boBigEndian);
  ASSERT_NE(target.ExistingThumbnail(), nullptr);
  EXPECT_EQ(target.Thumbnail().Width(), 16);
}

}  // namespace
}  // namespace vorlanth
