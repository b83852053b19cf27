// The cleaning of WebP files, on small files written here chunk by chunk:
// what each rule set keeps and removes, the RIFF size and the VP8X flags
// written anew, the orientation kept alone, and the plain refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metadata/cleaning/kept_orientation.h"
#include "metadata/core/exceptions.h"
#include "metadata/webp/webp_chunks.h"
#include "metadata/webp/webp_layout.h"
#include "metadata/webp/webp_leak_scan.h"
#include "platform/memory_stream.h"
#include "tests/support/chunk_cleaning_checks.h"
#include "tests/support/png_bytes.h"
#include "tests/support/webp_bytes.h"

namespace vorlanth {
namespace {

using namespace test;

// The default rules: judging by the tests below, they remove Exif but keep XMP, unknown chunks and
// data after the container.
constexpr TCleaningRules kDefault{};
// Removes XMP, unknown chunks and any trailer as well, while ICCP, ALPH, ANIM, ANMF and the
// picture chunks stay.
constexpr TCleaningRules kEverything{.RemoveEverything = true};

TWebPSource SourceOf(const Bytes& file) {
  TReadOnlyMemoryStream stream(file);
  return ReadWebPSource(stream);
}

// Runs the whole pipeline on one file and then checks the written bytes with CheckCleanedWebP, so
// a cleaning that the check rejects stops the test by exception, not by a mismatch.
Bytes Cleaned(const Bytes& file, const TCleaningRules& rules) {
  const TWebPSource source = SourceOf(file);
  const TCleanedHead cleaned = CleanWebP(source, rules);
  const Bytes output = CleanedFile(file, cleaned);
  TReadOnlyMemoryStream written(output);
  CheckCleanedWebP(written, source, cleaned, rules);
  return output;
}

// Yields "cleaned", "unchanged" or "refused: " followed by the error's message, as the
// expectations below compare it.
std::string Outcome(const Bytes& file, const TCleaningRules& rules) {
  return ChunkCleaningOutcome(file, rules, ReadWebPSource, CleanWebP, CheckCleanedWebP);
}

const Bytes kXMP = WebPChunk("XMP ", BytesOf("<x:xmpmeta xmlns:x='adobe:ns:meta/'/>"));
const Bytes kExif = WebPChunk("EXIF", ExifTiffWithOrientation(1));
const Bytes kICC = WebPChunk("ICCP", Bytes(7, 1));

TEST(WebPCleaning, DefaultRemovesExifAndWritesTheSizeAndFlagsAnew) {
  // The flags follow the chunks: 0x2C is ICC 0x20, Exif 0x08 and XMP 0x04; dropping Exif leaves
  // 0x24, and dropping XMP too leaves 0x20 for the ICCP chunk that stays.
  const Bytes file = WebPFile(Concat({WebPExtendedHeader(0x2C), kICC, WebPPictureData(), kExif, kXMP}));
  EXPECT_EQ(Cleaned(file, kDefault), WebPFile(Concat({WebPExtendedHeader(0x24), kICC, WebPPictureData(), kXMP})));
  EXPECT_EQ(Cleaned(file, kEverything), WebPFile(Concat({WebPExtendedHeader(0x20), kICC, WebPPictureData()})));
  EXPECT_EQ(Outcome(file, kDefault), "cleaned");
  EXPECT_EQ(Outcome(file, kEverything), "cleaned");
}

TEST(WebPCleaning, EachChunkIsKeptOrRemovedByTheRules) {
  struct TCase {
    const char* Name;
    Bytes Chunk;
    bool KeptByDefault;
    bool KeptByEverything;
  };
  const TCase cases[] = {
      {"EXIF", kExif, false, false},
      {"XMP", kXMP, true, false},
      {"unknown", WebPChunk("prVt", BytesOf("odd")), true, false},
      {"ICCP", kICC, true, true},
      {"ALPH", WebPChunk("ALPH", Bytes(3, 0)), true, true},
      {"ANIM", WebPChunk("ANIM", Bytes(6, 0)), true, true},
      {"ANMF", WebPChunk("ANMF", Bytes(16, 0)), true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The header's flags are left at 0 here, so an output that keeps the chunk matches the input
    // and counts as "unchanged".
    const Bytes file = WebPFile(Concat({WebPExtendedHeader(0), c.Chunk, WebPPictureData()}));
    for (const auto& [rules, kept] : {std::pair{kDefault, c.KeptByDefault}, {kEverything, c.KeptByEverything}}) {
      const Bytes output = Cleaned(file, rules);
      // The chunk's bytes are searched for anywhere in the output, header included, so a kept
      // chunk must survive byte for byte.
      EXPECT_EQ(std::search(output.begin(), output.end(), c.Chunk.begin(), c.Chunk.end()) != output.end(), kept);
      EXPECT_EQ(Outcome(file, rules), kept ? "unchanged" : "cleaned");
    }
  }
}

// A file with only picture data and no VP8X chunk gives nothing to remove under either rule set.
TEST(WebPCleaning, ASimpleFileStaysAsItIs) {
  const Bytes file = WebPFile(WebPPictureData());
  EXPECT_FALSE(CleanWebP(SourceOf(file), kEverything).Changed);
  EXPECT_FALSE(CleanWebP(SourceOf(file), kDefault).Changed);
}

// Orientation 6 comes back as a bare orientation block (toRightTop) in a fresh EXIF chunk, so the
// Exif flag 0x08 stays set.
TEST(WebPCleaning, ATurnedPictureKeepsItsOrientationAloneInPlaceOfItsExif) {
  const Bytes file =
      WebPFile(Concat({WebPExtendedHeader(0x08), WebPPictureData(), WebPChunk("EXIF", ExifTiffWithOrientation(6))}));
  const Bytes kept = WebPFile(Concat({WebPExtendedHeader(0x08), WebPPictureData(),
                                      WebPChunk("EXIF", OrientationTiffBlock(TTiffOrientation::toRightTop))}));
  // Both rule sets set the second field; with kDefault, which leaves it unset, the whole EXIF
  // chunk goes, as the last expectation shows.
  for (const TCleaningRules rules : {TCleaningRules{false, true}, TCleaningRules{true, true}}) {
    EXPECT_EQ(Cleaned(file, rules), kept);
    EXPECT_EQ(Outcome(file, rules), "cleaned");
    // Cleaning the kept file again changes nothing, so the orientation block is not rewritten on a
    // second pass.
    EXPECT_FALSE(CleanWebP(SourceOf(kept), rules).Changed);
  }
  EXPECT_EQ(Cleaned(file, kDefault), WebPFile(Concat({WebPExtendedHeader(0), WebPPictureData()})));
}

TEST(WebPCleaning, DataAfterTheContainerIsKeptByDefaultAndRemovedWithEverything) {
  const Bytes trailer = BytesOf("tail");
  const Bytes file = WebPFile(Concat({WebPExtendedHeader(0x08), WebPPictureData(), kExif}), trailer);
  // With the EXIF chunk gone, the flag drops from 0x08 to 0 while the four trailing bytes stay
  // after the container.
  EXPECT_EQ(Cleaned(file, kDefault), WebPFile(Concat({WebPExtendedHeader(0), WebPPictureData()}), trailer));
  EXPECT_EQ(Cleaned(file, kEverything), WebPFile(Concat({WebPExtendedHeader(0), WebPPictureData()})));
}

TEST(WebPCleaning, TheCheckRefusesWhatTheRulesRemoveAndFlagsThatLie) {
  const Bytes file = WebPFile(Concat({WebPExtendedHeader(0x0C), WebPPictureData(), kExif, kXMP}));
  const TWebPSource source = SourceOf(file);
  // One cleaning under kEverything serves every case; each case pairs a hand-made output with its
  // own rules, and the check must throw with exactly the listed message.
  const TCleanedHead cleaned = CleanWebP(source, kEverything);
  struct TCase {
    const char* Name;
    Bytes Output;
    TCleaningRules Rules;
    const char* Message;
  };
  const TCase cases[] = {
      {"Exif left", WebPFile(Concat({WebPExtendedHeader(0x08), WebPPictureData(), kExif})), kDefault,
       "the cleaned file failed its check: it still holds an Exif block"},
      {"XMP left", WebPFile(Concat({WebPExtendedHeader(0x04), WebPPictureData(), kXMP})), kEverything,
       "the cleaned file failed its check: it still holds XMP"},
      {"flag left", WebPFile(Concat({WebPExtendedHeader(0x08), WebPPictureData()})), kEverything,
       "the cleaned file failed its check: its extended header (VP8X) does not match its chunks"},
      {"picture lost", WebPFile(WebPExtendedHeader(0)), kEverything,
       "the cleaned file failed its check: its picture chunks are not the original's"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReadOnlyMemoryStream output(c.Output);
    try {
      CheckCleanedWebP(output, source, cleaned, c.Rules);
      // Reached only when the check accepts a bad output.
      ADD_FAILURE() << "passed";
    } catch (const EPictureStructureError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

TEST(WebPCleaning, DamageIsRefusedInPlainWords) {
  const Bytes sound = WebPFile(Concat({WebPExtendedHeader(0x08), WebPPictureData(), kExif}));
  // Overwrites the four bytes after "RIFF", the little-endian size field, leaving the rest of the
  // file as it was.
  auto withRiffSize = [&](std::uint32_t size) {
    Bytes file = sound;
    const Bytes field = LittleEndianLong(size);
    std::copy(field.begin(), field.end(), file.begin() + 4);
    return file;
  };
  // Covers a file cut three bytes short, sizes of 0 and 0xFFFFFFFF, a chunk length of 1000 past
  // the end, a three-byte chunk header, a VP8X chunk with only picture-less chunks after it, and a
  // VP8X chunk of four bytes.
  const std::pair<Bytes, std::string> cases[] = {
      {Bytes(sound.begin(), sound.end() - 3), "its RIFF size does not match the file"},
      {withRiffSize(0), "its RIFF size does not match the file"},
      {withRiffSize(0xFFFFFFFF), "its RIFF size does not match the file"},
      {WebPFile(Concat({WebPPictureData(), BytesOf("EXIF"), LittleEndianLong(1000)})),
       "its EXIF chunk runs past the end of the file: it may be cut short"},
      {WebPFile(Concat({WebPPictureData(), BytesOf("EXI")})),
       "the file ends inside a chunk's header: it may be cut short"},
      {WebPFile(Concat({WebPExtendedHeader(0), kExif})), "no picture data (no VP8 or VP8L chunk)"},
      {WebPFile(Concat({WebPChunk("VP8X", Bytes(4, 0)), WebPPictureData()})), "its extended header (VP8X) is damaged"},
  };
  for (const auto& [file, message] : cases) {
    SCOPED_TRACE(message);
    // Every damaged file is refused under the default rules, before any cleaning.
    EXPECT_EQ(Outcome(file, kDefault), "refused: " + message);
  }
}

TEST(WebPLeakScan, ListsEveryChunkWithWhatItTells) {
  const Bytes file =
      WebPFile(Concat({WebPExtendedHeader(0x0C), WebPPictureData(), kExif,
                       WebPChunk("XMP ", BytesOf("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                                                 "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                                                 "<rdf:Description xmlns:dc='http://purl.org/dc/elements/"
                                                 "1.1/' dc:creator='Jane'/></rdf:RDF></x:xmpmeta>")),
                       WebPChunk("prVt", {})}),
               BytesOf("tail"));
  TReadOnlyMemoryStream stream(file);
  const TLeakReport report = ScanWebPForLeaks(stream);
  std::string kinds;
  // The segments are listed in file order, with the RIFF header and the trailer as segments of
  // their own.
  for (const TSegmentInfo& segment : report.Segments) kinds += segment.Kind + " ";
  // The empty "prVt" chunk is still listed, and the trailer is reported after it.
  EXPECT_EQ(kinds, "RIFF header VP8X VP8L EXIF XMP prVt trailer ");
  // The XMP's creator attribute counts as a person, the Exif block as a device, and both the
  // unknown chunk and the trailer as text.
  EXPECT_EQ(LeakSummary(report), "person (XMP), device (Exif), text (prVt, trailer)");
}

}  // namespace
}  // namespace vorlanth
