// Where a written block puts the MakerNote of a block that was read: kept
// at its place (mpAuto, mpNeverMove), or moved with the other values and the
// move noted in tag 0xEA1D (mpCanMove).
#include <gtest/gtest.h>

#include <string>

#include "metadata/exif/exif_data.h"
#include "tests/support/exif_block.h"
#include "tests/support/exif_values.h"
#include "tests/support/written_block.h"

namespace vorlanth {
namespace {

using namespace test;
using enum TExifDataType;
using enum TExifIfdKind;
using enum TTiffByteOrder;
using enum TExifData::TMakerNotePositioning;

constexpr std::uint16_t kMakerNote = 0x927C;
constexpr std::uint16_t kOffsetTag = 0xEA1D;

Bytes Pattern(std::size_t size, int seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return bytes;
}

// IFD0 with the Exif pointer at 8, the Exif directory at 26 with the
// MakerNote and the given entries (those not inline are UNDEFINED), and the
// values at their offsets.
Bytes SourceBlock(std::uint32_t makerNoteAt, const Bytes& makerNote,
                  std::initializer_list<TEntry> moreExifEntries = {}) {
  TTiffBuilder block(boLittleEndian);
  std::vector<TEntry> entries{At(kMakerNote, dtUndefined, static_cast<std::uint32_t>(makerNote.size()), makerNoteAt)};
  entries.insert(entries.end(), moreExifEntries);
  block.Directory(8, {At(0x8769, dtLong, 1, 26)});
  // The builder takes a fixed list; write the Exif directory by hand.
  block.Word(26, static_cast<std::uint16_t>(entries.size()));
  std::uint32_t at = 28;
  for (const TEntry& entry : entries) {
    block.Word(at, entry.id).Word(at + 2, entry.type).Long(at + 4, entry.count);
    if (entry.inlineBytes.empty()) {
      block.Long(at + 8, entry.number);
    } else {
      block.Raw(at + 8, entry.inlineBytes);
    }
    at += 12;
  }
  block.Long(at, 0).Raw(makerNoteAt, makerNote);
  for (const TEntry& entry : moreExifEntries) {
    if (entry.inlineBytes.empty()) block.Raw(entry.number, Bytes(entry.count, 'v'));  // UNDEFINED values
  }
  return block.Block();
}

std::int32_t OffsetTagValue(const TExifData& data) {
  return data.Sections(ikExif).GetLongIntValue(kOffsetTag, 0, -12345);
}

// Where the values of a written directory end (a kept MakerNote aside).
std::uint32_t ValuesEnd(const TWrittenBlock& block, std::uint32_t directory, std::uint32_t makerNoteAt) {
  std::uint32_t end = block.DirectoryEnd(directory);
  for (int i = 0; i < block.EntryCount(directory); ++i) {
    const auto entry = block.EntryAt(directory, i);
    const std::uint32_t size =
        entry.count * static_cast<std::uint32_t>(ElementSize(static_cast<TExifDataType>(entry.type)));
    if (size > 4 && entry.field != makerNoteAt) end = std::max(end, entry.field + size);
  }
  return end;
}

// A MakerNote of 100 bytes read at 500 stays there; whatever directory
// would overlap it moves behind it (IFD0 too), and the gaps stay zero.
TEST(MakerNoteWriter, NeverMoveKeepsTheMakerNoteAndMovesTheDirectoriesBehindIt) {
  const Bytes makerNote = Pattern(100, 1);
  for (std::uint32_t descriptionSize : {200u, 600u}) {
    SCOPED_TRACE(descriptionSize);
    TExifData data;
    LoadBlock(data, SourceBlock(500, makerNote, {At(0x9286, dtUndefined, 300, 700)}));
    data.SetMakerNotePosition(mpNeverMove);
    data.Sections(ikPrimary).AddOrUpdate(0x010E, dtAscii, static_cast<std::int32_t>(descriptionSize),
                                         Bytes(descriptionSize, 'd'));
    const TWrittenBlock block(SavedBlock(data));

    const std::uint32_t ifd0 = block.FirstDirectory();
    const std::uint32_t exif = block.Find(ifd0, 0x8769)->field;
    EXPECT_EQ(block.Find(exif, kMakerNote)->field, 500u);
    EXPECT_EQ(block.Slice(500, 100), makerNote);
    std::uint32_t covered = 8;
    for (std::uint32_t directory : {ifd0, exif}) {
      const std::uint32_t end = ValuesEnd(block, directory, 500);
      EXPECT_TRUE(end <= 500 || directory >= 600) << directory << " to " << end;
      if (directory >= 600 && covered < 500) {
        // Nothing stands between the last structure and the MakerNote.
        EXPECT_EQ(block.Slice(covered, 500 - covered), Bytes(500 - covered, 0));
      }
      covered = end;
    }
    EXPECT_EQ(ifd0 == 8, descriptionSize == 200);

    TExifData reread;
    LoadBlock(reread, block.All());
    EXPECT_EQ(DataOf(*reread.Sections(ikExif).Find(kMakerNote)), makerNote);
    EXPECT_EQ(reread.Sections(ikExif).Find(kMakerNote)->SourceDataOffset(), 500u);
    EXPECT_EQ(reread.Sections(ikPrimary).GetStringValue(0x010E), std::string(descriptionSize - 1, 'd'));
  }
}

// 0xEA1D tells how far an earlier write moved the MakerNote; mpAuto puts
// it back where it stood before and notes that it no longer moved.
TEST(MakerNoteWriter, AutoPutsAMovedMakerNoteBack) {
  const Bytes makerNote = Pattern(50, 3);
  TExifData data;
  LoadBlock(data, SourceBlock(1200, makerNote, {Inline(kOffsetTag, dtSLong, 1, MakeBytes({200, 0, 0, 0}))}));
  int changes = 0;
  data.SetOnChange([&](TObject*) { ++changes; });
  const Bytes written = SavedBlock(data);
  const TWrittenBlock block(written);
  const std::uint32_t exif = block.Find(8, 0x8769)->field;
  EXPECT_EQ(block.Find(exif, kMakerNote)->field, 1000u);
  EXPECT_EQ(block.Slice(1000, 50), makerNote);
  EXPECT_EQ(block.Find(exif, kOffsetTag)->field, 0u);
  EXPECT_EQ(block.Size(), TWrittenBlock::kTiff + 1050);
  EXPECT_EQ(OffsetTagValue(data), 0);
  EXPECT_EQ(changes, 1);  // the offset tag's reset

  // The container now tells the place it was written at, so a second write
  // keeps it there instead of returning to where it was read.
  EXPECT_EQ(data.Sections(ikExif).Find(kMakerNote)->SourceDataOffset(), 1000u);
  EXPECT_EQ(SavedBlock(data), written);
}

// An offset tag that does not lead to a usable place leaves the MakerNote
// where it was read and the tag as it was.
TEST(MakerNoteWriter, AutoKeepsTheReadPlaceWhenTheOffsetTagLeadsNowhere) {
  struct Case {
    const char* name;
    TExifDataType type;
    std::int32_t moved;
  };
  const Case cases[] = {
      {"nothing moved", dtSLong, 0},       {"into the TIFF header", dtSLong, 1195},
      {"before the block", dtSLong, 5000}, {"far beyond any Exif segment", dtSLong, -2000000000},
      {"another type", dtLong, 200},
  };
  const Bytes makerNote = Pattern(50, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TExifData data;
    LoadBlock(data, SourceBlock(1200, makerNote, {Inline(kOffsetTag, c.type, 1, HostBytes<std::int32_t>({c.moved}))}));
    const TWrittenBlock block(SavedBlock(data));
    const std::uint32_t exif = block.Find(8, 0x8769)->field;
    EXPECT_EQ(block.Find(exif, kMakerNote)->field, 1200u);
    EXPECT_EQ(block.Slice(1200, 50), makerNote);
    EXPECT_EQ(static_cast<std::int32_t>(block.Find(exif, kOffsetTag)->field), c.moved);
    EXPECT_EQ(block.Size(), TWrittenBlock::kTiff + 1250);
  }
}

// mpCanMove writes the MakerNote with the other values and adds the
// distance it moved to 0xEA1D, which it creates when missing.
TEST(MakerNoteWriter, CanMoveNotesHowFarTheMakerNoteMoved) {
  const Bytes makerNote = Pattern(40, 7);
  for (const std::optional<std::int32_t> before : {std::optional<std::int32_t>(), std::optional<std::int32_t>(-30)}) {
    SCOPED_TRACE(before.value_or(0));
    TExifData data;
    if (before) {
      LoadBlock(data,
                SourceBlock(1000, makerNote, {Inline(kOffsetTag, dtSLong, 1, HostBytes<std::int32_t>({*before}))}));
    } else {
      LoadBlock(data, SourceBlock(1000, makerNote));
    }
    data.SetMakerNotePosition(mpCanMove);
    const Bytes written = SavedBlock(data);
    const TWrittenBlock block(written);
    const std::uint32_t exif = block.Find(8, 0x8769)->field;
    const std::uint32_t movedTo = block.Find(exif, kMakerNote)->field;
    EXPECT_EQ(movedTo, block.DirectoryEnd(exif));  // the first value behind the directory
    EXPECT_EQ(block.Slice(movedTo, 40), makerNote);
    const std::int32_t expected = before.value_or(0) + static_cast<std::int32_t>(movedTo) - 1000;
    EXPECT_EQ(static_cast<std::int32_t>(block.Find(exif, kOffsetTag)->field), expected);
    EXPECT_EQ(OffsetTagValue(data), expected);
    EXPECT_EQ(block.Size(), TWrittenBlock::kTiff + movedTo + 40);

    // Written again, it has moved no further: the note stays as it is.
    EXPECT_EQ(SavedBlock(data), written);
    EXPECT_EQ(OffsetTagValue(data), expected);
    // Read back under mpAuto, it returns to where it stood before any move.
    TExifData reread;
    LoadBlock(reread, written);
    const TWrittenBlock restored(SavedBlock(reread));
    const auto original = static_cast<std::uint32_t>(1000 - before.value_or(0));
    EXPECT_EQ(restored.Find(restored.Find(8, 0x8769)->field, kMakerNote)->field, original);
    EXPECT_EQ(restored.Slice(original, 40), makerNote);
  }
}

// The layout keeps room for the MakerNote as it was read; one that has grown
// since keeps its place and pushes what follows further back instead of
// overwriting it.
TEST(MakerNoteWriter, AGrownMakerNoteOverwritesNothing) {
  for (auto position : {mpAuto, mpNeverMove}) {
    TExifData data;
    LoadBlock(data, SourceBlock(100, Pattern(50, 9)));
    data.SetMakerNotePosition(position);
    const Bytes grown = Pattern(300, 11);
    SetValue(*data.Sections(ikExif).Find(kMakerNote), dtUndefined, grown);
    data.Sections(ikGps).AddOrUpdate(0x001B, dtUndefined, 200, Pattern(200, 13));
    const TWrittenBlock block(SavedBlock(data));
    const std::uint32_t gps = block.Find(8, 0x8825)->field;
    EXPECT_GE(gps, 400u);

    TExifData reread;
    LoadBlock(reread, block.All());
    const TExifTag* makerNote = reread.Sections(ikExif).Find(kMakerNote);
    EXPECT_EQ(makerNote->SourceDataOffset(), 100u);
    EXPECT_EQ(DataOf(*makerNote), grown);
    EXPECT_EQ(DataOf(*reread.Sections(ikGps).Find(0x001B)), Pattern(200, 13));
  }
}

// A MakerNote that claimed to start inside the TIFF header cannot be kept
// there: it is written with the other values, in its turn, and the header
// stays whole. Its offsets were never true, so it is an ordinary value from
// then on, and writing again gives the same block: kept at its new place, it
// would push the other values of its directory behind it.
TEST(MakerNoteWriter, AMakerNoteReadFromInsideTheHeaderMoves) {
  TTiffBuilder source(boLittleEndian);
  source.Directory(8, {At(0x8769, dtLong, 1, 26)})
      .Directory(26,
                 {At(0x9214, dtUndefined, 8, 80), At(kMakerNote, dtUndefined, 6, 2), At(0xA302, dtUndefined, 8, 88)})
      .Raw(80, Pattern(16, 3));
  TExifData data;
  LoadBlock(data, source.Block());
  const Bytes makerNote = DataOf(*data.Sections(ikExif).Find(kMakerNote));
  for (auto position : {mpAuto, mpNeverMove}) {
    SCOPED_TRACE(static_cast<int>(position));
    data.SetMakerNotePosition(position);
    const Bytes written = SavedBlock(data);
    const TWrittenBlock block(written);
    EXPECT_EQ(block.Slice(0, 8), MakeBytes({'I', 'I', 0x2A, 0, 8, 0, 0, 0}));
    const std::uint32_t exif = block.Find(8, 0x8769)->field;
    const std::uint32_t at = block.Find(exif, kMakerNote)->field;
    EXPECT_EQ(at, block.DirectoryEnd(exif) + 8);  // behind the value of the tag before it
    EXPECT_EQ(block.Slice(at, 6), makerNote);
    EXPECT_EQ(SavedBlock(data), written);
  }
}

TEST(MakerNoteWriter, AMakerNoteMadeInMemoryIsAnOrdinaryValue) {
  TExifData data;
  data.SetMakerNotePosition(mpCanMove);
  data.Sections(ikExif).AddOrUpdate(kMakerNote, dtUndefined, 20, Pattern(20, 1));
  const TWrittenBlock block(SavedBlock(data));
  const std::uint32_t exif = block.Find(8, 0x8769)->field;
  EXPECT_EQ(block.EntryCount(exif), 1);
  EXPECT_EQ(block.Slice(block.DirectoryEnd(exif), 20), Pattern(20, 1));
  EXPECT_EQ(data.Sections(ikExif).Find(kOffsetTag), nullptr);
}

}  // namespace
}  // namespace vorlanth
