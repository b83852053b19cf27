// The cleaning of HEIF files, on small files written here box by box: the
// items each rule set removes, with their entries in every box of meta and
// their bytes in mdat, every kept item's place moved in each iloc form, and
// the plain refusals of what cannot be rewritten safely.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "metadata/core/file_kind.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"
#include "metadata/heif/heif_layout.h"
#include "metadata/heif/heif_leak_scan.h"
#include "platform/memory_stream.h"
#include "tests/support/chunk_cleaning_checks.h"
#include "tests/support/heif_bytes.h"
#include "tests/support/png_bytes.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::string_view_literals;

constexpr TCleaningRules kDefault{};
constexpr TCleaningRules kEverything{.RemoveEverything = true};

Bytes Cleaned(const Bytes& file, const TCleaningRules& rules) {
  TReadOnlyMemoryStream stream(file);
  const THEIFSource source = ReadHEIFSource(stream);
  const TCleanedHead cleaned = CleanHEIF(source, rules);
  const Bytes output = CleanedFile(file, cleaned);
  TReadOnlyMemoryStream written(output);
  CheckCleanedHEIF(written, source, cleaned, rules);
  return output;
}

std::string Outcome(const Bytes& file, const TCleaningRules& rules) {
  return ChunkCleaningOutcome(file, rules, ReadHEIFSource, CleanHEIF, CheckCleanedHEIF);
}

const Bytes kIloc = BytesOf("iloc");

std::string Refusal(const char* message) { return std::string("refused: ") + message; }

const THEIFTestItem kPicture{1, "hvc1", PatternBytes(40), "", "", 0, true};
// The Exif item's data: the offset of the TIFF header (0), then the header.
const THEIFTestItem kExif{2, "Exif", Concat({MakeBytes({0, 0, 0, 0}), ExifTiffWithOrientation(6)}), "", "cdsc", 1};
const THEIFTestItem kXMP{3, "mime", BytesOf("<x:xmpmeta xmlns:x='adobe:ns:meta/'/>"), "application/rdf+xml", "cdsc",
                         1, true};
const THEIFTestItem kThumbnail{4, "hvc1", PatternBytes(12), "", "thmb", 1, true};

// The Exif item lies before the picture's bytes in mdat, so the picture's
// place must move by the Exif item's size and by what meta lost.
TEST(HEIFCleaning, TheExifItemGoesAndThePictureMovesInEveryLocationForm) {
  struct TCase {
    const char* Name;
    THEIFTestLayout Layout;
  };
  const TCase cases[] = {
      {"version 0, 32-bit offsets", {0, 4, 4, 0, 0}},
      {"version 1, 64-bit offsets and indexes", {1, 8, 8, 0, 4}},
      {"version 1, 32-bit base offsets", {1, 4, 4, 4, 0}},
      {"version 2, base offsets without extent offsets", {2, 0, 4, 8, 0}},
      {"64-bit mdat size", {1, 4, 4, 0, 0, THEIFTestLayout::mdLarge}},
      {"mdat to the end of the file", {1, 4, 4, 0, 0, THEIFTestLayout::mdToEnd}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const Bytes file = HEIFTestFile({kExif, kPicture, kXMP}, c.Layout);
    EXPECT_EQ(Cleaned(file, kDefault), HEIFTestFile({kPicture, kXMP}, c.Layout));
    EXPECT_EQ(Cleaned(file, kEverything), HEIFTestFile({kPicture}, c.Layout));
    EXPECT_EQ(Outcome(file, kDefault), "cleaned");
    EXPECT_EQ(Outcome(file, kEverything), "cleaned");
  }
}

// exiftool writes the items it adds with a base of 0 and their place in the
// extent, beside the encoder's items that have theirs in the base. meta
// shrinks, so such an item moves towards the start: its base stays 0 (it
// was refused, as if the offset could not be written).
TEST(HEIFCleaning, AnItemWithABaseOf0BesideBasedItemsMovesInItsExtent) {
  THEIFTestItem xmpInExtent = kXMP;
  xmpInExtent.PlaceInExtent = true;
  const THEIFTestLayout layout{1, 4, 4, 4, 0};
  const Bytes file = HEIFTestFile({xmpInExtent, kPicture, kExif}, layout);
  EXPECT_EQ(Cleaned(file, kDefault), HEIFTestFile({xmpInExtent, kPicture}, layout));
  EXPECT_EQ(Cleaned(file, kEverything), HEIFTestFile({kPicture}, layout));
}

TEST(HEIFCleaning, EachItemIsKeptOrRemovedByTheRules) {
  const Bytes file = HEIFTestFile({kPicture, kThumbnail, kXMP, kExif});
  EXPECT_EQ(Cleaned(file, kDefault), HEIFTestFile({kPicture, kThumbnail, kXMP}));
  EXPECT_EQ(Cleaned(file, kEverything), HEIFTestFile({kPicture}));
  EXPECT_EQ(Outcome(file, kEverything), "cleaned");
  // Nothing to remove: the file is copied as it is.
  EXPECT_EQ(Outcome(HEIFTestFile({kPicture, kXMP}), kDefault), "unchanged");
  EXPECT_EQ(Outcome(HEIFTestFile({kPicture}), kEverything), "unchanged");
  // Two items removed together may share their bytes; a kept one may not.
  THEIFTestItem xmpInExif = kXMP;
  xmpInExif.SharesWith = kExif.Id;
  const Bytes sharing = HEIFTestFile({kPicture, kExif, xmpInExif});
  EXPECT_EQ(Cleaned(sharing, kEverything), HEIFTestFile({kPicture}));
  EXPECT_EQ(Outcome(sharing, kDefault), Refusal(messages::SHEIFSharedBytes));
}

TEST(HEIFCleaning, TheLeakScanReadsTheExifAndXMPItems) {
  const Bytes file = HEIFTestFile({kPicture, kExif, kXMP});
  TReadOnlyMemoryStream stream(file);
  const TLeakReport report = ScanHEIFForLeaks(stream);
  std::vector<std::string> kinds;
  for (const TSegmentInfo& segment : report.Segments) kinds.push_back(segment.Kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"ftyp", "meta", "mdat", "Exif", "XMP"}));
  ASSERT_FALSE(report.Findings.empty());
  EXPECT_EQ(report.Findings[0].Segment, "Exif");
  EXPECT_EQ(report.Findings[0].Name, "Make");
  EXPECT_EQ(LeftForTheFormatScan(file, kDefault), "Make");
}

// A user description with a name, a description holding an e-mail
// address, and tags; a colour and a mirroring the picture needs.
const Bytes kUserDescription =
    HEIFFullBox("udes", 0, BytesOf("en\0Anna at the lake\0mail anna@example.org\0lake;summer\0"sv));
const Bytes kColour = HEIFBox("colr", Concat({BytesOf("nclx"), MakeBytes({0, 1, 0, 13, 0, 6, 0x80})}));
const Bytes kMirror = HEIFBox("imir", MakeBytes({1}));

THEIFTestItem WithProperties(THEIFTestItem item, std::vector<THEIFTestProperty> properties) {
  item.Properties = std::move(properties);
  return item;
}

// RemoveEverything takes the udes properties out of ipco and every tie to
// them out of ipma; each later index moves down in its field. Whether the
// file is the one built without them is judged byte for byte.
TEST(HEIFCleaning, UserDescriptionsGoUnderRemoveEverythingAndLaterPropertiesMoveDown) {
  struct TCase {
    const char* Name;
    std::vector<THEIFTestItem> Items, Without;
  };
  const THEIFTestItem tile{5, "hvc1", PatternBytes(16), "", "", 0, false};
  const TCase cases[] = {
      {"a kept property after it moves from 3 to 2",
       {WithProperties(kPicture, {{kUserDescription}, {kColour, true}})},
       {WithProperties(kPicture, {{kColour, true}})}},
      {"shared by two items, each with properties after it",
       {WithProperties(kPicture, {{kUserDescription}, {kColour, true}}),
        WithProperties(tile, {{kMirror, true}, {kUserDescription}, {kColour, true}})},
       {WithProperties(kPicture, {{kColour, true}}), WithProperties(tile, {{kMirror, true}, {kColour, true}})}},
      {"the last property",
       {WithProperties(kPicture, {{kColour, true}, {kUserDescription}})},
       {WithProperties(kPicture, {{kColour, true}})}},
      {"with the Exif item",
       {kExif, WithProperties(kPicture, {{kUserDescription}, {kMirror, true}})},
       {WithProperties(kPicture, {{kMirror, true}})}},
  };
  for (const bool wide : {false, true}) {
    const THEIFTestLayout layout{.WidePropertyIndexes = wide};
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (wide ? ", 15-bit indexes" : ", 7-bit indexes"));
      const Bytes file = HEIFTestFile(c.Items, layout);
      Bytes expected = HEIFTestFile(c.Without, layout);
      EXPECT_EQ(Cleaned(file, kEverything), expected);
      EXPECT_EQ(Outcome(file, kEverything), "cleaned");
    }
  }
}

TEST(HEIFCleaning, UserDescriptionsStayByDefaultAndTheScanReportsThem) {
  const Bytes file = HEIFTestFile({WithProperties(kPicture, {{kUserDescription}, {kColour, true}})});
  EXPECT_EQ(Outcome(file, kDefault), "unchanged");
  TReadOnlyMemoryStream stream(file);
  std::vector<TLeakFinding> found;
  for (const TLeakFinding& finding : ScanHEIFForLeaks(stream).Findings) {
    if (finding.Segment == "udes") found.push_back(finding);
  }
  EXPECT_EQ(found, (std::vector<TLeakFinding>{
                       {TLeakClass::lcText, "udes", "language", "en"},
                       {TLeakClass::lcText, "udes", "name", "Anna at the lake"},
                       {TLeakClass::lcText, "udes", "description", "mail anna@example.org"},
                       {TLeakClass::lcText, "udes", "tags", "lake;summer"},
                       {TLeakClass::lcPerson, "udes", "e-mail address", "anna@example.org"},
                   }));
}

// The check judges the written file's properties, not the cleaner's plan:
// a udes left, or a tie that did not move with its property, fails it.
TEST(HEIFCleaning, TheCheckSeesPropertiesLeftOrTiedWrongly) {
  const Bytes file = HEIFTestFile({WithProperties(kPicture, {{kUserDescription}, {kColour, true}})});
  TReadOnlyMemoryStream stream(file);
  const THEIFSource source = ReadHEIFSource(stream);
  const auto checked = [&](const Bytes& written) {
    TReadOnlyMemoryStream output(written);
    TCleanedHead cleaned;
    cleaned.Changed = true;
    try {
      CheckCleanedHEIF(output, source, cleaned, kEverything);
    } catch (const EPictureStructureError& e) {
      return e.Message();
    }
    return std::string("passed");
  };
  Bytes unmoved = HEIFTestFile({WithProperties(kPicture, {{kColour, true}})});
  // The picture's ties in ipma: the ispe's (1) and the colour's (2), essential.
  const Bytes ties = MakeBytes({2, 0x81, 0x82});
  const auto at = std::search(unmoved.begin(), unmoved.end(), ties.begin(), ties.end());
  ASSERT_NE(at, unmoved.end());
  at[2] = 0x83;
  EXPECT_EQ(checked(HEIFTestFile({WithProperties(kPicture, {{kColour, true}})})), "passed");
  EXPECT_EQ(checked(file), WithText(messages::SCleanedFileFailedCheck, WithText(messages::SCheckSegmentLeft, "udes")));
  EXPECT_EQ(checked(unmoved), WithText(messages::SCleanedFileFailedCheck, messages::SCheckPictureItemsLost));
}

// Items in idat (construction method 1): a removed one's bytes leave idat,
// and each kept one after it moves within idat's data; one sharing bytes
// with a kept item is refused.
TEST(HEIFCleaning, MetadataInIdatLeavesItAndTheKeptItemsAfterItMove) {
  THEIFTestItem exif = kExif, xmp = kXMP;
  exif.InItemData = xmp.InItemData = true;
  // A derived picture (an identity of the coded one) whose data lies in idat.
  const THEIFTestItem identity{6, "iden", PatternBytes(6), "", "dimg", 1, false, 0, false, {}, true};
  struct TCase {
    const char* Name;
    THEIFTestLayout Layout;
  };
  const TCase cases[] = {
      {"version 1, extent offsets", {1, 4, 4, 0, 0}},
      {"version 1, base offsets", {1, 4, 4, 4, 0}},
      {"version 2, 64-bit offsets and indexes", {2, 8, 8, 0, 4}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const Bytes file = HEIFTestFile({kPicture, exif, xmp, identity}, c.Layout);
    EXPECT_EQ(Cleaned(file, kDefault), HEIFTestFile({kPicture, xmp, identity}, c.Layout));
    EXPECT_EQ(Cleaned(file, kEverything), HEIFTestFile({kPicture, identity}, c.Layout));
    EXPECT_EQ(Outcome(file, kEverything), "cleaned");
    // idat left empty stays, an empty box.
    EXPECT_EQ(Outcome(HEIFTestFile({kPicture, exif}, c.Layout), kDefault), "cleaned");
  }
  THEIFTestItem sharing = exif;
  sharing.SharesWith = identity.Id;
  sharing.Data.resize(identity.Data.size());
  EXPECT_EQ(Outcome(HEIFTestFile({kPicture, identity, sharing}, {.LocationVersion = 1}), kDefault),
            Refusal(messages::SHEIFSharedBytes));
}

// An extent of length 0 runs to the end of the file: the scan, the cleaning
// and its check take the item's true size.
TEST(HEIFCleaning, AnItemWhoseLengthIsZeroRunsToTheEndOfTheFile) {
  THEIFTestItem exifToEnd = kExif;
  exifToEnd.LengthToEnd = true;
  const Bytes file = HEIFTestFile({kPicture, exifToEnd});
  TReadOnlyMemoryStream stream(file);
  const TLeakReport report = ScanHEIFForLeaks(stream);
  const auto exif = std::find_if(report.Segments.begin(), report.Segments.end(),
                                 [](const TSegmentInfo& segment) { return segment.Kind == "Exif"; });
  ASSERT_NE(exif, report.Segments.end());
  EXPECT_EQ(exif->Size, static_cast<std::int64_t>(kExif.Data.size()));
  EXPECT_EQ(exif->Offset + exif->Size, static_cast<std::int64_t>(file.size()));
  EXPECT_EQ(Cleaned(file, kDefault), HEIFTestFile({kPicture}));
  THEIFTestItem xmpToEnd = kXMP;
  xmpToEnd.LengthToEnd = true;
  EXPECT_EQ(Cleaned(HEIFTestFile({kExif, kPicture, xmpToEnd}), kDefault), HEIFTestFile({kPicture, xmpToEnd}));
}

// As a pipe behind the spooled input hands the first bytes over: a few at a
// time, however many were asked for; what it gave once comes whole again.
class TFirstBytesInPiecesStream : public TReadOnlyMemoryStream {
 public:
  using TReadOnlyMemoryStream::TReadOnlyMemoryStream;
  std::size_t Read(void* buffer, std::size_t count) override {
    const bool newFirstBytes = FPosition >= FGiven && FGiven < static_cast<std::int64_t>(FileKindSignatureSize);
    const std::size_t passed =
        TReadOnlyMemoryStream::Read(buffer, newFirstBytes ? std::min<std::size_t>(count, 7) : count);
    FGiven = std::max(FGiven, FPosition);
    return passed;
  }

 private:
  std::int64_t FGiven = 0;
};

TEST(HEIFCleaning, TheLeakScanTakesTheFirstBytesInPieces) {
  const Bytes file = HEIFTestFile({kPicture, kExif});
  TReadOnlyMemoryStream whole(file);
  TFirstBytesInPiecesStream pieces(file);
  EXPECT_EQ(ScanHEIFForLeaks(pieces).Findings, ScanHEIFForLeaks(whole).Findings);
  EXPECT_FALSE(ScanHEIFForLeaks(pieces).Findings.empty());
}

TEST(HEIFCleaning, FilesThatCannotBeRewrittenSafelyAreRefusedInPlainWords) {
  const Bytes good = HEIFTestFile({kPicture, kExif});
  const std::size_t meta = good[3];  // after ftyp
  const std::size_t mdat = good.size() - kPicture.Data.size() - kExif.Data.size() - 8;
  const auto withSize = [&](std::size_t at, std::uint32_t size) {
    Bytes file = good;
    const Bytes bytes = BigEndianBytes(size, 4);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    return file;
  };
  THEIFTestItem sharing = kExif;
  sharing.SharesWith = 1;
  sharing.Data.resize(12);
  Bytes cut = good;
  cut.resize(cut.size() - 3);
  Bytes itemBeyondEnd = HEIFTestFile({kPicture, kExif}, {.MediaDataHeader = THEIFTestLayout::mdToEnd});
  itemBeyondEnd.resize(itemBeyondEnd.size() - 3);
  // iloc version 0: after its header, version and flags, field sizes, count,
  // the first item's ID and data reference, the count of its extents.
  const std::size_t iloc = std::search(good.begin(), good.end(), kIloc.begin(), kIloc.end()) - good.begin() - 4;
  struct TCase {
    const char* Name;
    Bytes File;
    std::string Expected;
  };
  const TCase cases[] = {
      {"an item beyond the end", itemBeyondEnd, Refusal(messages::SHEIFItemOutside)},
      {"more extents than iloc holds", withSize(iloc + 20, 0x00FF0000), Refusal("its iloc box is damaged")},
      {"meta beyond the file", withSize(meta, 1'000'000),
       Refusal("its meta box runs past the end of the file: it may be cut short")},
      {"mdat size too small", withSize(mdat, 4), Refusal("its mdat box has a size too small to be one")},
      {"cut short", cut, Refusal("its mdat box runs past the end of the file: it may be cut short")},
      {"Exif sharing the picture's bytes", HEIFTestFile({kPicture, sharing}), Refusal(messages::SHEIFSharedBytes)},
      {"not HEIF", Bytes(64, 0), Refusal(messages::SNotHEIFFile)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Outcome(c.File, kDefault), c.Expected);
  }
}

}  // namespace
}  // namespace vorlanth
