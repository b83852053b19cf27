// The cleaning of PNG files, on small files written here chunk by chunk:
// what each rule set keeps and removes, the orientation kept alone, the
// data after IEND, and the plain refusals and salvage notes for damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metadata/cleaning/kept_orientation.h"
#include "metadata/core/exceptions.h"
#include "metadata/png/png_chunks.h"
#include "metadata/png/png_layout.h"
#include "metadata/png/png_leak_scan.h"
#include "platform/memory_stream.h"
#include "tests/support/head_cleaning_checks.h"
#include "tests/support/png_bytes.h"

namespace vorlanth {
namespace {

using namespace test;

// Reads the whole in-memory file into the source the cleaning works from. The refusal cases below
// show that it throws EPictureStructureError on a damaged structure.
TPNGSource SourceOf(const Bytes& file) {
  TReadOnlyMemoryStream stream(file);
  return ReadPNGSource(stream);
}

// Names a text chunk by its type and keyword, as "tEXt Comment", and any other chunk by its type
// alone, so the names match the Name fields of the case tables.
std::vector<std::string> ChunkKinds(const Bytes& file) {
  TReadOnlyMemoryStream stream(file);
  std::vector<std::string> kinds;
  for (const TPNGChunk& chunk : WalkPNGChunks(stream).Chunks) {
    kinds.push_back(chunk.Keyword.empty() ? chunk.Type : chunk.Type + " " + chunk.Keyword);
  }
  return kinds;
}

// The file the cleaning writes, which must pass its own check.
Bytes Cleaned(const Bytes& file, const TCleaningRules& rules) {
  const TPNGSource source = SourceOf(file);
  const TCleanedHead cleaned = CleanPNG(source, rules);
  const Bytes output = CleanedFile(file, cleaned);
  TReadOnlyMemoryStream written(output);
  // CheckCleanedPNG throws when the written file fails, as the refusal test below shows. Any test
  // that goes through this helper therefore also fails on a bad output.
  CheckCleanedPNG(written, source, cleaned, rules);
  return output;
}

// Value-initialized rules are the default set. In the tests, a second member set to true, as in
// {false, true}, keeps the orientation, as the results compared with kDefault show.
constexpr TCleaningRules kDefault{};
constexpr TCleaningRules kEverything{.RemoveEverything = true};

TEST(PNGCleaning, EachChunkKindIsKeptOrRemovedByTheRules) {
  struct TCase {
    const char* Name;
    Bytes Chunk;
    bool KeptByDefault;
    bool KeptByEverything;
  };
  // Each row puts one chunk into a small file and says whether it survives the default rules and
  // RemoveEverything. eXIf and Exif profiles or tags go under both rule sets; other text, tIME and
  // the private prVt go only with everything; colour, transparency, pHYs and animation chunks stay
  // under both.
  const TCase cases[] = {
      {"eXIf", PNGChunk("eXIf", ExifTiffWithOrientation(1)), false, false},
      {"tEXt Raw profile type exif", PNGChunk("tEXt", PNGText("Raw profile type exif", "\nexif\n 4\n4d4d002a\n")),
       false, false},
      {"zTXt Raw profile type APP1", PNGChunk("zTXt", PNGText("Raw profile type APP1", "\0x")), false, false},
      // One Exif tag per chunk, as ImageMagick writes a converted photo's.
      {"tEXt exif:GPSLatitude", PNGChunk("tEXt", PNGText("exif:GPSLatitude", "33/1, 52/1, 4/1")), false, false},
      {"iTXt EXIF:Make", PNGChunk("iTXt", PNGText("EXIF:Make", std::string("\0\0\0\0Vorlanth", 12))), false, false},
      // A prefix alone names no tag.
      {"tEXt exif:", PNGChunk("tEXt", PNGText("exif:", "x")), true, false},
      {"iTXt XML:com.adobe.xmp", PNGChunk("iTXt", PNGText("XML:com.adobe.xmp", std::string("\0\0\0\0<x/>", 8))), true,
       false},
      {"tEXt Comment", PNGChunk("tEXt", PNGText("Comment", "at home")), true, false},
      {"zTXt Author", PNGChunk("zTXt", PNGText("Author", "\0x")), true, false},
      {"tIME", PNGChunk("tIME", MakeBytes({7, 232, 1, 2, 3, 4, 5})), true, false},
      {"prVt", PNGChunk("prVt", BytesOf("private")), true, false},
      {"iCCP", PNGChunk("iCCP", PNGText("icc", "\0profile")), true, true},
      {"sRGB", PNGChunk("sRGB", MakeBytes({0})), true, true},
      {"gAMA", PNGChunk("gAMA", BigEndianLong(45455)), true, true},
      {"cHRM", PNGChunk("cHRM", Bytes(32, 1)), true, true},
      {"cICP", PNGChunk("cICP", MakeBytes({1, 13, 0, 1})), true, true},
      {"sBIT", PNGChunk("sBIT", MakeBytes({8})), true, true},
      {"pHYs", PNGChunk("pHYs", Bytes(9, 0)), true, true},
      {"tRNS", PNGChunk("tRNS", MakeBytes({0, 0})), true, true},
      {"acTL", PNGChunk("acTL", Bytes(8, 0)), true, true},
      {"fcTL", PNGChunk("fcTL", Bytes(26, 0)), true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const Bytes file = SmallPNG(c.Chunk);
    // Each file is cleaned under both rule sets, and the printed bool tells which set failed.
    // Whatever is removed, the kinds must still start with IHDR and end with IEND.
    for (const auto& [rules, kept] : {std::pair{kDefault, c.KeptByDefault}, {kEverything, c.KeptByEverything}}) {
      const std::vector<std::string> kinds = ChunkKinds(Cleaned(file, rules));
      EXPECT_EQ(std::find(kinds.begin(), kinds.end(), c.Name) != kinds.end(), kept) << rules.RemoveEverything;
      EXPECT_EQ(kinds.front(), "IHDR");
      EXPECT_EQ(kinds.back(), "IEND");
    }
  }
}

TEST(PNGCleaning, RemovedChunksAreToldAndTheRestIsCopiedByteForByte) {
  const Bytes comment = PNGChunk("tEXt", PNGText("Comment", "at home"));
  const Bytes exif = PNGChunk("eXIf", ExifTiffWithOrientation(1));
  const Bytes file = SmallPNG(Concat({comment, exif}));
  // CleanPNG is called directly so that its removal list can be seen. The size told is that of the
  // whole eXIf chunk as PNGChunk built it.
  const TCleanedHead cleaned = CleanPNG(SourceOf(file), kDefault);
  EXPECT_TRUE(cleaned.Changed);
  ASSERT_EQ(cleaned.Removed.size(), 1u);
  EXPECT_EQ(cleaned.Removed[0].Text(), "eXIf (" + std::to_string(exif.size()) + " bytes)");
  // The output equals a file built with the comment alone, so the kept chunks are copied byte for
  // byte.
  EXPECT_EQ(CleanedFile(file, cleaned), SmallPNG(comment));
}

TEST(PNGCleaning, AFileWithoutExifIsLeftUnchangedByDefault) {
  const Bytes file = SmallPNG(PNGChunk("tEXt", PNGText("Comment", "at home")));
  // With a comment alone the default has nothing to remove, while everything removes the comment.
  // A file with no extra chunk gives even everything nothing to do.
  EXPECT_FALSE(CleanPNG(SourceOf(file), kDefault).Changed);
  EXPECT_TRUE(CleanPNG(SourceOf(file), kEverything).Changed);
  EXPECT_FALSE(CleanPNG(SourceOf(SmallPNG({})), kEverything).Changed);
}

TEST(PNGCleaning, ATurnedPictureKeepsItsOrientationAloneInPlaceOfItsExif) {
  const Bytes file = SmallPNG(PNGChunk("eXIf", ExifTiffWithOrientation(6)));
  // Under both rule sets, an Exif block of orientation 6 becomes a bare eXIf holding only
  // toRightTop, and the leak scan finds nothing in it.
  for (const TCleaningRules rules : {TCleaningRules{false, true}, TCleaningRules{true, true}}) {
    const Bytes output = Cleaned(file, rules);
    EXPECT_EQ(output, SmallPNG(PNGChunk("eXIf", OrientationTiffBlock(TTiffOrientation::toRightTop))));
    TReadOnlyMemoryStream stream(output);
    const TLeakReport left = ScanPNGForLeaks(stream);
    EXPECT_TRUE(left.Clean()) << LeakSummary(left);
    // Cleaned again, it stays as it is.
    EXPECT_FALSE(CleanPNG(SourceOf(output), rules).Changed);
  }
  // Without the orientation rule, the turned picture loses its eXIf entirely.
  EXPECT_EQ(Cleaned(file, kDefault), SmallPNG({}));
  // An upright picture needs no block.
  EXPECT_EQ(Cleaned(SmallPNG(PNGChunk("eXIf", ExifTiffWithOrientation(1))), {false, true}), SmallPNG({}));
}

// ImageMagick and exiftool may keep Exif as a raw profile in a text chunk,
// often compressed; its orientation is kept as eXIf's, in an eXIf of its
// own where the profile stood, unless an eXIf is there, which readers
// prefer.
TEST(PNGCleaning, ARawExifProfileGivesItsOrientationWhenNoEXIfIsThere) {
  // The hexadecimal raw profile carries a position as well as the orientation, so the cleaning
  // must drop the position while it keeps the orientation.
  const auto profile = [](std::uint16_t orientation) {
    return RawProfileText("exif", ExifTiffWithOrientationAndPosition(orientation));
  };
  const Bytes app1 = Concat({BytesOf(std::string_view("Exif\0\0", 6)), ExifTiffWithOrientationAndPosition(8)});
  const Bytes turned6 = PNGChunk("eXIf", OrientationTiffBlock(TTiffOrientation::toRightTop));
  const Bytes comment = PNGChunk("tEXt", PNGText("Comment", "x"));
  struct TCase {
    const char* Name;
    Bytes Chunks;
    Bytes Kept;  // with the orientation kept
  };
  // A comment after them shows where the chunk made stands.
  const TCase cases[] = {
      {"zTXt exif", PNGChunk("zTXt", PNGCompressedText("Raw profile type exif", profile(6))), turned6},
      {"tEXt APP1", PNGChunk("tEXt", PNGText("Raw profile type APP1", RawProfileText("APP1", app1))),
       PNGChunk("eXIf", OrientationTiffBlock(TTiffOrientation::toLeftBottom))},
      {"compressed iTXt exif", PNGChunk("iTXt", PNGCompressedInternationalText("Raw profile type exif", profile(6))),
       turned6},
      {"upright", PNGChunk("zTXt", PNGCompressedText("Raw profile type exif", profile(1))), {}},
      {"eXIf first",
       Concat({PNGChunk("zTXt", PNGCompressedText("Raw profile type exif", profile(6))),
               PNGChunk("eXIf", ExifTiffWithOrientation(3))}),
       PNGChunk("eXIf", OrientationTiffBlock(TTiffOrientation::toBottomRight))},
      {"eXIf upright",
       Concat({PNGChunk("eXIf", ExifTiffWithOrientation(1)),
               PNGChunk("zTXt", PNGCompressedText("Raw profile type exif", profile(6)))}),
       {}},
  };
  // When an eXIf is there, its orientation wins over the profile's. So "eXIf first" keeps 3 as
  // toBottomRight, and "eXIf upright" keeps no block, though the profile says 6.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const Bytes file = SmallPNG(Concat({c.Chunks, comment}));
    const Bytes output = Cleaned(file, {false, true});
    EXPECT_EQ(output, SmallPNG(Concat({c.Kept, comment})));
    TReadOnlyMemoryStream stream(output);
    // Only the comment is left for the scan to find, so no Exif from any profile survives.
    EXPECT_EQ(LeakSummary(ScanPNGForLeaks(stream)), "text (tEXt Comment)");
    // Without the orientation kept, nothing stays of it.
    EXPECT_EQ(Cleaned(file, kDefault), SmallPNG(comment));
  }
}

// A compressed profile that cannot be unpacked is removed all the same;
// its orientation is unreadable, as a damaged eXIf's is.
TEST(PNGCleaning, ADamagedCompressedProfileIsRemovedWithANote) {
  // Flipping a bit of the last byte leaves the compressed profile unreadable, so the source marks
  // its orientation Unreadable instead of reading 6.
  Bytes damaged = PNGCompressedText("Raw profile type exif", RawProfileText("exif", ExifTiffWithOrientation(6)));
  damaged.back() ^= 1;
  const Bytes file =
      SmallPNG(Concat({PNGChunk("zTXt", damaged), PNGChunk("zTXt", PNGText("Author", std::string_view("\0\x78", 2)))}));
  const TPNGSource source = SourceOf(file);
  EXPECT_TRUE(source.Orientation.Unreadable);
  const TCleanedHead cleaned = CleanPNG(source, {false, true});
  // The profile is still removed and no eXIf is made. The Author zTXt stays under these rules and
  // goes only with everything.
  EXPECT_EQ(cleaned.Notes, std::vector<std::string>{"orientation unreadable; not kept"});
  EXPECT_EQ(Cleaned(file, {false, true}), SmallPNG(PNGChunk("zTXt", PNGText("Author", std::string_view("\0\x78", 2)))));
  EXPECT_EQ(Cleaned(file, kEverything), SmallPNG({}));
}

TEST(PNGCleaning, DataAfterTheEndIsKeptByDefaultAndRemovedWithEverything) {
  const Bytes trailer = BytesOf("appended by a tool: jane@example.com");
  const Bytes exif = PNGChunk("eXIf", ExifTiffWithOrientation(1));
  // SmallPNG's second argument appends bytes after IEND. The default removes the eXIf but keeps
  // those bytes.
  const Bytes file = SmallPNG(exif, trailer);
  EXPECT_EQ(Cleaned(file, kDefault), SmallPNG({}, trailer));
  const TCleanedHead everything = CleanPNG(SourceOf(file), kEverything);
  // With everything, the eXIf is removed first and the trailer second, its size being the count of
  // bytes after IEND.
  ASSERT_EQ(everything.Removed.size(), 2u);
  EXPECT_EQ(everything.Removed[1].Text(), "trailer (" + std::to_string(trailer.size()) + " bytes)");
  EXPECT_EQ(CleanedFile(file, everything), SmallPNG({}));
}

TEST(PNGCleaning, TheCheckRefusesAFileThatStillHoldsWhatTheRulesRemove) {
  const Bytes file =
      SmallPNG(Concat({PNGChunk("tEXt", PNGText("Comment", "x")), PNGChunk("eXIf", ExifTiffWithOrientation(6))}));
  const TPNGSource source = SourceOf(file);
  // One cleaning serves every case; the check judges each hand-made output against the source and
  // the rules given with it.
  const TCleanedHead cleaned = CleanPNG(source, kEverything);
  struct TCase {
    const char* Name;
    Bytes Output;
    TCleaningRules Rules;
    const char* Message;
  };
  // Under {true, true}, the source's orientation 6 must come out as an eXIf, which an empty file
  // lacks. "picture lost" has no IDAT, and "chunk spoilt" holds a prVt whose CRC does not match.
  const TCase cases[] = {
      {"Exif left", file, kDefault, "the cleaned file failed its check: it still holds an Exif block"},
      {"comment left", SmallPNG(PNGChunk("tEXt", PNGText("Comment", "x"))), kEverything,
       "the cleaned file failed its check: it still holds tEXt Comment"},
      {"orientation lost",
       SmallPNG({}),
       {true, true},
       "the cleaned file failed its check: it lost the original's orientation"},
      {"picture lost", Concat({kPNGSignature, PNGHeader(), PNGEnd()}), kEverything,
       "the cleaned file failed its check: its picture chunks are not the original's"},
      {"chunk spoilt", SmallPNG(PNGChunkWithBadCrc("prVt", {})), kDefault,
       "the cleaned file failed its check: its prVt chunk is damaged"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReadOnlyMemoryStream output(c.Output);
    try {
      CheckCleanedPNG(output, source, cleaned, c.Rules);
      ADD_FAILURE() << "passed";
    } catch (const EPictureStructureError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

TEST(PNGCleaning, DamageIsRefusedInPlainWordsOrSalvagedWithANote) {
  // The intact file ends with the 12-byte IEND. Cutting 12 bytes removes IEND exactly, cutting 8
  // leaves only four bytes of its header, and cutting 20 reaches eight bytes into the end of IDAT.
  const Bytes sound = SmallPNG({});
  struct TCase {
    const char* Name;
    Bytes File;
    const char* Refusal;
  };
  // 0xFFFFFFF0 is above PNG's largest chunk length of 2^31 − 1, yet it gives the same cut-short
  // message as the merely too long 0x7FFFFFF0. "ID1T" holds a digit. QUUX begins with a capital
  // letter, which marks a chunk a viewer must understand.
  const TCase refusals[] = {
      {"cut inside IDAT", Bytes(sound.begin(), sound.end() - 20),
       "its IDAT chunk runs past the end of the file: it may be cut short"},
      {"cut before IEND", Bytes(sound.begin(), sound.end() - 12),
       "the file ends before its end chunk (IEND): it may be cut short"},
      {"cut inside a header", Bytes(sound.begin(), sound.end() - 8),
       "the file ends inside a chunk's header: it may be cut short"},
      {"length beyond the file", Concat({kPNGSignature, PNGHeader(), BigEndianLong(0x7FFFFFF0), BytesOf("IDAT")}),
       "its IDAT chunk runs past the end of the file: it may be cut short"},
      {"length beyond the format", Concat({kPNGSignature, PNGHeader(), BigEndianLong(0xFFFFFFF0), BytesOf("IDAT")}),
       "its IDAT chunk runs past the end of the file: it may be cut short"},
      {"type no letters", Concat({kPNGSignature, PNGHeader(), BigEndianLong(0), BytesOf("ID1T"), Bytes(4, 0)}),
       "a part of it has no valid chunk type"},
      {"bad CRC in IDAT", Concat({kPNGSignature, PNGHeader(), PNGChunkWithBadCrc("IDAT", {1}), PNGEnd()}),
       "its IDAT chunk, which the picture needs, is damaged (its checksum does not match)"},
      {"bad CRC in iCCP", SmallPNG(PNGChunkWithBadCrc("iCCP", {})),
       "its iCCP chunk, which the picture needs, is damaged (its checksum does not match)"},
      {"unknown critical chunk", SmallPNG(PNGChunk("QUUX", {})),
       "it holds a chunk (QUUX) that a viewer must understand to show the picture, and that Vorlanth does not know"},
      {"no header first", Concat({kPNGSignature, PNGPictureData(), PNGHeader(), PNGEnd()}),
       "its first chunk is not the image header (IHDR)"},
      {"no picture data", Concat({kPNGSignature, PNGHeader(), PNGEnd()}), "no picture data (no IDAT chunk)"},
  };
  for (const TCase& c : refusals) {
    SCOPED_TRACE(c.Name);
    try {
      SourceOf(c.File);
      ADD_FAILURE() << "accepted";
    } catch (const EPictureStructureError& e) {
      EXPECT_EQ(e.Message(), c.Refusal);
    }
  }
  // A damaged text chunk is not refused, unlike a damaged IDAT or iCCP. The default removes it
  // with a note, leaving the intact small file.
  const Bytes spoilt = SmallPNG(PNGChunkWithBadCrc("tEXt", PNGText("Comment", "x")));
  const TCleanedHead cleaned = CleanPNG(SourceOf(spoilt), kDefault);
  EXPECT_EQ(cleaned.Notes, std::vector<std::string>{"tEXt chunk damaged (its checksum does not match); removed"});
  EXPECT_EQ(CleanedFile(spoilt, cleaned), sound);
}

TEST(PNGCleaning, TheWalkChecksEveryCrcAsTheFormatComputesIt) {
  // The walk must find IHDR, tEXt, IDAT and IEND with matching CRCs, read the keyword, and end
  // exactly at the file's end, since there is no trailer.
  const Bytes file = SmallPNG(PNGChunk("tEXt", PNGText("Comment", std::string(300000, 'x'))));
  TReadOnlyMemoryStream stream(file);
  const TPNGWalk walk = WalkPNGChunks(stream);
  ASSERT_EQ(walk.Chunks.size(), 4u);
  for (const TPNGChunk& chunk : walk.Chunks) EXPECT_TRUE(chunk.CrcMatches) << chunk.Type;
  EXPECT_EQ(walk.Chunks[1].Keyword, "Comment");
  EXPECT_EQ(walk.End, static_cast<std::int64_t>(file.size()));
}

}  // namespace
}  // namespace vorlanth
