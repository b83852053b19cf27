// Cleaning with KeepOrientation, alone and with RemoveEverything: a turned
// picture keeps its turn in a block of its own that holds nothing else, and
// the check of a cleaned head lets that block through and nothing more.
#include "metadata/cleaning/kept_orientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metadata/cleaning/cleaned_head_check.h"
#include "metadata/cleaning/head_cleaning.h"
#include "metadata/core/exceptions.h"
#include "metadata/exif/data_type.h"
#include "metadata/exif/exif_data.h"
#include "tests/support/head_cleaning_checks.h"
#include "tests/support/metadata_segments.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TExifDataType;
// Byte orders for the TIFF builder; kBE serves the block another writer wrote big-endian, which
// must come out little-endian.
constexpr auto kLE = TTiffByteOrder::boLittleEndian;
constexpr auto kBE = TTiffByteOrder::boBigEndian;

// Going by the cases, the first field is RemoveEverything and the second keeps the orientation:
// kKeep drops only what default cleaning drops, kEverythingKeep drops everything else too, and {}
// keeps no turn at all.
const TCleaningRules kKeep{false, true};
const TCleaningRules kEverythingKeep{true, true};

// A Make tag (0x010F) of four ASCII bytes held inline, a tag beside the orientation that each
// cleaning must drop.
TEntry Make() { return Inline(0x010F, dtAscii, 4, BytesOf("Cam\0"sv)); }
// Orientation tag 0x0112 as one inline SHORT, its value written in the given byte order so it
// agrees with the header of a block built in that order.
TEntry Orientation(std::uint16_t value, TTiffByteOrder order = kLE) {
  return Inline(0x0112, dtShort, 1, TTiffBuilder(order).Words({value}));
}

// An Exif segment whose one IFD0 starts at offset 8, right after the 8-byte TIFF header, with the
// given entries.
Bytes ExifWith(std::initializer_list<TEntry> entries, TTiffByteOrder order = kLE) {
  return ExifSegment(TTiffBuilder(order).Directory(8, entries));
}

// The block the container writes for Orientation 6 alone, byte for byte:
// header, IFD0 with one SHORT tag, no next directory.
Bytes OrientationSixSegment() {
  // Compared byte for byte with the cleaned output, so any change in how the kept block is laid
  // out must be made here too.
  return SegmentBytes(0xE1, MakeBytes({'E',  'x',  'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0, 1, 0,
                                       0x12, 0x01, 3,   0,   1, 0, 0,   0,   6,    0, 0, 0, 0, 0, 0, 0}));
}

// IFD0 readable with Orientation 6, a thumbnail said to lie outside the block.
Bytes ExifSixWithThumbnailOutside() {
  // IFD0 at 8 holds one entry, 2 + 12 + 4 bytes, so it ends at 26 where IFD1 begins; IFD1's
  // thumbnail at offset 5000, 10 bytes long, runs past the block's end, which damages only what
  // lies beyond IFD0.
  return ExifSegment(TTiffBuilder(kLE)
                         .Directory(8, {Orientation(6)}, 26)
                         .Directory(26, {At(0x0201, dtLong, 1, 5000), At(0x0202, dtLong, 1, 10)}));
}

// The note for an Exif block dropped as unreadable, so each case states only the damage.
std::string Removed(const char* damage) { return "Exif block unreadable ("s + damage + "); removed"; }
const char* const kNotKept = "orientation unreadable; not kept";

// One file through one rule set: when changed is false, expected is not looked at, and notes must
// match in count and order.
struct TOrientationCase {
  const char* name;
  Bytes file;
  TCleaningRules rules;
  bool changed;
  Bytes expected;  // the whole cleaned file when changed
  std::vector<std::string> notes;
};
// Lets gtest print a failing case by its name rather than by its bytes.
void PrintTo(const TOrientationCase& c, std::ostream* out) { *out << c.name; }

class KeepOrientation : public testing::TestWithParam<TOrientationCase> {};

TEST_P(KeepOrientation, KeepsATurnInABlockOfItsOwn) {
  const TOrientationCase& c = GetParam();
  const TJPEGHead head = WalkJPEGHead(c.file);
  // Cleaning works from the head walked once; the same head is later the original against which
  // the output is checked.
  const TCleanedHead cleaned = CleanedHead(c.file, head, c.rules);
  EXPECT_EQ(cleaned.Changed, c.changed);
  EXPECT_EQ(cleaned.Notes, c.notes);
  // An unchanged file has no output to compare, so only the flag and the notes are checked.
  if (!c.changed) return;
  const Bytes output = CleanedFile(c.file, cleaned);
  EXPECT_EQ(output, c.expected);
  const TJPEGHead outputHead = WalkJPEGHead(output);
  // The output must pass the same check a real run applies, against the original's head and the
  // same rules.
  EXPECT_NO_THROW(CheckCleanedHead(outputHead, head, c.rules));
  // Cleaning the output again must change nothing: the kept block counts as already clean, so a
  // second run does not rewrite it.
  EXPECT_FALSE(CleanedHead(output, outputHead, c.rules).Changed);
}

// The first two cases move the kept block after the JFIF APP0 wherever it stood before; a turn of
// 1, an absent tag or 9 keeps no block; a block whose IFD0 offset 0xFFFF lies outside is dropped
// with a note and the turn comes from the next block.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepOrientation,
    testing::Values(
        TOrientationCase{"SixAloneAfterTheAPP0",
                         JPEGWith({ExifWith({Make(), Orientation(6)}), JFIFSegment(0, 0)}),
                         kKeep,
                         true,
                         JPEGWith({JFIFSegment(0, 0), OrientationSixSegment()}),
                         {}},
        TOrientationCase{"SixAloneAfterJFIFWhenEverythingGoes",
                         JPEGWith({ExifWith({Make(), Orientation(6)}), CommentSegment("c"), JFIFSegment(0, 0)}),
                         kEverythingKeep,
                         true,
                         JPEGWith({JFIFSegment(0, 0), OrientationSixSegment()}),
                         {}},
        TOrientationCase{"OneIsNoTurn", JPEGWith({ExifWith({Make(), Orientation(1)})}), kKeep, true, JPEGWith({}), {}},
        TOrientationCase{"AbsentIsNoTurn", JPEGWith({ExifWith({Make()})}), kEverythingKeep, true, JPEGWith({}), {}},
        TOrientationCase{"ANumberThatIsNoOrientationIsNotKept",
                         JPEGWith({ExifWith({Make(), Orientation(9)})}),
                         kKeep,
                         true,
                         JPEGWith({}),
                         {kNotKept}},
        TOrientationCase{"AnUnreadableBlockGivesNone",
                         JPEGWith({SegmentBytes(0xE1, BytesOf("Exif\0\0XX*\0\x08\0\0\0"sv))}),
                         kKeep,
                         true,
                         JPEGWith({}),
                         {Removed("its TIFF header is damaged"), kNotKept}},
        TOrientationCase{"DamageBesideIFD0DoesNotCostTheTurn",
                         JPEGWith({ExifSixWithThumbnailOutside()}),
                         kKeep,
                         true,
                         JPEGWith({OrientationSixSegment()}),
                         {Removed("its thumbnail lies outside the block")}},
        TOrientationCase{"TheFirstBlockWhoseIFD0Reads",
                         JPEGWith({ExifSegment(TTiffBuilder(kLE, 0xFFFF)), ExifWith({Orientation(6)})}),
                         kKeep,
                         true,
                         JPEGWith({OrientationSixSegment()}),
                         {Removed("its first directory is missing or lies outside the block")}},
        TOrientationCase{"AFileThatHoldsTheBlockAloneIsUnchanged",
                         JPEGWith({JFIFSegment(0, 0), OrientationSixSegment()}),
                         kKeep,
                         false,
                         {},
                         {}},
        // Another writer's block of the orientation alone is written anew as ours.
        TOrientationCase{"AnotherWritersBigEndianBlockOfTheTurnAloneIsWrittenAnew",
                         JPEGWith({ExifWith({Orientation(6, kBE)}, kBE)}),
                         kKeep,
                         true,
                         JPEGWith({OrientationSixSegment()}),
                         {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeptOrientationBlock, ReadsBackWithTheOrientationAlone) {
  // The block built for one turn must read back through TExifData as IFD0 with the orientation and
  // nothing else, not even a thumbnail.
  const Bytes block = OrientationBlock(TTiffOrientation::toRightTop);
  TExifData exif;
  TMemoryStream stream(block);
  exif.LoadFromStream(stream);
  int sections = 0;
  // Every section the data yields is counted and must be IFD0, so any other section it yields
  // breaks the count of one.
  for (TExifSection* section : exif) {
    ++sections;
    EXPECT_EQ(section, &exif.Sections(TExifIfdKind::ikPrimary));
    EXPECT_EQ(section->Count(), 1);
  }
  EXPECT_EQ(sections, 1);
  EXPECT_EQ(exif.Orientation(), TTiffOrientation::toRightTop);
  EXPECT_EQ(exif.ExistingThumbnail(), nullptr);
}

struct TCheckCase {
  const char* name;
  TCleaningRules rules;
  Bytes output;
  std::string refusal;  // empty: passes
};
void PrintTo(const TCheckCase& c, std::ostream* out) { *out << c.name; }

class CheckWithRules : public testing::TestWithParam<TCheckCase> {};

TEST_P(CheckWithRules, LetsThroughTheTurnAndWhatThePictureNeedsOnly) {
  const TCheckCase& c = GetParam();
  // Every case checks against one original holding Make, orientation 6 and a comment, so only a
  // block of turn 6 alone can pass.
  const TJPEGHead source = WalkJPEGHead(JPEGWith({ExifWith({Make(), Orientation(6)}), CommentSegment("c")}));
  const TJPEGHead output = WalkJPEGHead(c.output);
  if (c.refusal.empty()) {
    EXPECT_NO_THROW(CheckCleanedHead(output, source, c.rules));
    return;
  }
  // A refusal must be an EJPEGStructureError whose message is the fixed prefix followed by the
  // case's reason; any other exception escapes and fails the test.
  try {
    CheckCleanedHead(output, source, c.rules);
    ADD_FAILURE() << "no refusal";
  } catch (const EJPEGStructureError& e) {
    EXPECT_EQ(e.Message(), "the cleaned file failed its check: " + c.refusal);
  }
}

// An ICC profile in APP2 and an Adobe APP14 segment, which the case OnlyWhatThePictureNeeds shows
// pass the check even when RemoveEverything is set.
const Bytes kICC = SegmentBytes(0xE2, BytesOf("ICC_PROFILE\0\1\1abc"sv));
const Bytes kAdobe = SegmentBytes(0xEE, BytesOf("Adobe\0\x64\0\0\0\0\1"sv));

// Kept alone, the turn passes beside a comment; lost, changed, joined by another tag, doubled or
// kept where no rule asks, it is refused, and with RemoveEverything a comment, a JFIF thumbnail or
// a stray byte between segments is refused too.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckWithRules,
    testing::Values(
        TCheckCase{"TheTurnAlone", kKeep, JPEGWith({OrientationSixSegment(), CommentSegment("c")}), ""},
        TCheckCase{"TheTurnLost", kKeep, JPEGWith({CommentSegment("c")}), "it lost the original's orientation"},
        TCheckCase{"AnotherTurn", kKeep, JPEGWith({ExifWith({Orientation(3)})}),
                   "its Exif block is not the original's orientation alone"},
        TCheckCase{"TheTurnWithAnotherTag", kKeep, JPEGWith({ExifWith({Make(), Orientation(6)})}),
                   "its Exif block is not the original's orientation alone"},
        TCheckCase{"TheTurnTwice", kKeep, JPEGWith({OrientationSixSegment(), OrientationSixSegment()}),
                   "it still holds an Exif block"},
        TCheckCase{"TheTurnWhereNoneIsKept", {}, JPEGWith({OrientationSixSegment()}), "it still holds an Exif block"},
        TCheckCase{"OnlyWhatThePictureNeeds", kEverythingKeep,
                   JPEGWith({JFIFSegment(0, 0), OrientationSixSegment(), kICC, kAdobe}), ""},
        TCheckCase{"ACommentLeft", kEverythingKeep, JPEGWith({OrientationSixSegment(), CommentSegment("c")}),
                   "it still holds comment"},
        TCheckCase{"AJFIFThumbnailLeft", kEverythingKeep, JPEGWith({JFIFSegment(1, 1), OrientationSixSegment()}),
                   "it still holds a JFIF thumbnail"},
        TCheckCase{"StrayBytesLeft", kEverythingKeep,
                   Concat({SOI(), OrientationSixSegment(), MakeBytes({0x00}), PictureData()}),
                   "it still holds bytes between its segments"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlanth
