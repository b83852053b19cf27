// The command line's options over the leak scan and the cleaning rules,
// run in this process with the real job on small built files, each of
// which hides one kind of personal data where the default cleaning leaves
// it: --all, --keep-orientation, -p, -n and --json, and the "keeps:" lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/cli/cli_texts.h"
#include "app/cli/console.h"
#include "app/job/output_name.h"
#include "app/job/process_file.h"
#include "metadata/cleaning/kept_orientation.h"
#include "metadata/jpeg/jpeg_head.h"
#include "metadata/scan/leak_scan.h"
#include "metadata/scan/leak_summary.h"
#include "platform/file_stream.h"
#include "tests/support/command_line_run.h"
#include "tests/support/decoded_pixels.h"
#include "tests/support/exif_block.h"
#include "tests/support/file_times.h"
#include "tests/support/metadata_segments.h"
#include "tests/support/outside_program.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TExifDataType;

// A picture that decodes, so that pixels can be compared: what follows its SOI.
Bytes PictureAfterSOI() {
  // The 16 by 8 picture is cut after its first two bytes, its SOI, so that PhotoWith and
  // ProgressiveWith can put their own segments between a fresh SOI and the encoder's segments.
  const Bytes encoded = EncodedPicture(16, 8);
  return Bytes(encoded.begin() + 2, encoded.end());
}

// The same without the encoder's JFIF segment, as a camera writes a
// multi-picture file: the default cleaning moves APP0 segments to the front,
// which would move the picture data against the index that points past it.
Bytes PictureWithoutJFIF() {
  const Bytes picture = PictureAfterSOI();
  // picture[0..1] is the first marker after SOI. When it is APP0, its length field is big-endian,
  // counts itself but not the two marker bytes, and the two are added: a length of 16 skips 18
  // bytes. With any other marker nothing is cut.
  const std::size_t app0 = picture[1] == 0xE0 ? 2u + (picture[2] << 8 | picture[3]) : 0u;
  return Bytes(picture.begin() + static_cast<std::ptrdiff_t>(app0), picture.end());
}

// The order is SOI, then the given segments in the order given, then the picture with its own
// segments and scans, then the trailer after all of it. The empty default trailer adds no bytes.
Bytes PhotoWith(std::initializer_list<Bytes> segments, const Bytes& trailer = {}) {
  Bytes file = SOI();
  for (const Bytes& segment : segments) file.insert(file.end(), segment.begin(), segment.end());
  return Concat({file, PictureAfterSOI(), trailer});
}

// The Exif that the default cleaning removes: a camera's make, and the
// orientation when asked.
Bytes CameraExif(std::uint16_t orientation = 0) {
  // This block is little-endian and GPSExif's is big-endian, so the fixtures cover both byte
  // orders.
  TTiffBuilder tiff(TTiffByteOrder::boLittleEndian);
  const TEntry make = Inline(0x010F, dtAscii, 4, BytesOf("Cam\0"sv));
  // Zero adds no orientation entry at all, so the first directory holds only the make.
  if (orientation == 0) {
    tiff.Directory(8, {make});
  } else {
    tiff.Directory(8, {make, At(0x0112, dtShort, 1, orientation)});
  }
  return ExifSegment(tiff);
}

Bytes GPSExif() {
  TTiffBuilder tiff(TTiffByteOrder::boBigEndian);
  // The first directory holds only one entry, which leads to a second directory written at offset
  // 40.
  tiff.Directory(8, {At(0x8825, dtLong, 1, 40)});
  // The second directory has a two-byte text held inline and a count of three rationals whose data
  // lie at offset 100.
  tiff.Directory(40, {Inline(0x0001, dtAscii, 2, BytesOf("S\0"sv)), At(0x0002, dtRational, 3, 100)});
  // Six longs are three numerator/denominator pairs; the --show test reads them back as "33 52 4",
  // and identify reads them as "33/1, 52/1, 4/1".
  tiff.Raw(100, tiff.Longs({33, 1, 52, 1, 4, 1}));
  return ExifSegment(tiff);
}

// The position is written as attributes of rdf:Description, not as child elements, so a scan must
// read attributes to find it.
Bytes AttributeGPSPacket() {
  return XMPSegment(
      PacketText("<rdf:Description rdf:about='' xmlns:exif='http://ns.adobe.com/exif/1.0/'"
                 " exif:GPSLatitude='48,8.5N' exif:GPSLongitude='2,20.1E'/>"));
}

// Name is used only in traces and in the source's file name, so each fixture needs its own name to
// get its own file.
struct TFixture {
  const char* Name;
  Bytes File;
  // What the default cleaning's output keeps, as the "keeps:" line says it.
  const char* Keeps;
};

// Each fixture carries a CameraExif that the default cleaning removes, beside the one kind it
// leaves. Keeps is matched as a substring of the "keeps:" line, not as the whole line.
std::vector<TFixture> Fixtures() {
  return {
      {"XMPPositionAsAttributes", PhotoWith({CameraExif(), AttributeGPSPacket()}), "location (XMP)"},
      {"IPTCByLine",
       PhotoWith({CameraExif(), PhotoshopSegment({PhotoshopResource(0x0404, IPTCDataSet(2, 80, "Jane Roe"))})}),
       "person (IPTC)"},
      {"Comment", PhotoWith({CameraExif(), CommentSegment("taken behind the old mill")}), "text (comment)"},
      {"SecondImageWithPosition", MPFFile({CameraExif()}, JPEGWith({GPSExif()}), 1, PictureWithoutJFIF()),
       "location (MPF image 2 Exif)"},
      {"Trailer", PhotoWith({CameraExif()}, BytesOf("owner Jane Roe, 2024:05:01 12:00:00")), "(trailer)"},
  };
}

// Each test gets a new temporary folder. Write replaces a file of the same name, which the tests
// rely on when they reuse one source name across loop rounds.
class LeakOptions : public testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = folder_.PathOf(name);
    WriteFile(path, bytes);
    return path;
  }
  // The command line runs in this process, with ProcessFileWith doing the work for each file.
  TCommandLineRun Run(std::vector<std::string> arguments) { return RunVorlanth(std::move(arguments), ProcessFileWith); }

  TTempFolder folder_;
};

// The file is opened read-only and scanned for findings; the report lists the segments and whether
// it is Clean().
TLeakReport ScanFile(const std::string& fileName) {
  TFileStream stream(fileName, TFileMode::fmOpenRead);
  return ScanJPEGForLeaks(stream);
}

// A default clean writes only the output's name to standard output. Standard error gets exactly
// two lines: the "keeps:" line, then the count.
TEST_F(LeakOptions, ADefaultCleanNamesWhatEachOutputStillCarries) {
  for (const TFixture& fixture : Fixtures()) {
    SCOPED_TRACE(fixture.Name);
    const std::string source = Write(std::string(fixture.Name) + ".jpg", fixture.File);
    const TCommandLineRun run = Run({source});
    const std::string output = OutputFileName(source, false);
    EXPECT_EQ(run.Status, kExitSuccess);
    EXPECT_EQ(run.Out, output + "\n");
    const std::vector<std::string> lines = Lines(run.Err);
    ASSERT_EQ(lines.size(), 2u) << run.Err;
    // The line must equal the summary of a fresh scan of the written output, so it tells what the
    // file holds, not what the cleaning meant to keep.
    EXPECT_EQ(lines[0], KeepsText(output, LeakSummary(ScanFile(output))));
    EXPECT_TRUE(lines[0].starts_with(output + " keeps: ")) << lines[0];
    EXPECT_NE(lines[0].find(fixture.Keeps), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "1 cleaned, 1 still carries data");
  }
}

// Every fixture is cleaned with --all, once with and once without --keep-orientation. Both ways
// the scan must find nothing, and the decoded pixels must match the source's.
TEST_F(LeakOptions, AllLeavesNothingTheScanFindsAndKeepsThePixels) {
  for (const bool keepOrientation : {false, true}) {
    for (const TFixture& fixture : Fixtures()) {
      SCOPED_TRACE(std::string(fixture.Name) + (keepOrientation ? " with the orientation kept" : ""));
      const std::string source = Write(std::string(fixture.Name) + ".jpg", fixture.File);
      std::vector<std::string> arguments = {"--all", source};
      if (keepOrientation) arguments.push_back("--keep-orientation");
      const TCommandLineRun run = Run(arguments);
      const std::string output = OutputFileName(source, false);
      EXPECT_EQ(run.Status, kExitSuccess) << run.Err;
      EXPECT_EQ(run.Out, output + "\n");
      // With nothing left there is no "keeps:" line and no "still carries data" count.
      EXPECT_EQ(run.Err, "1 cleaned\n");
      const TLeakReport left = ScanFile(output);
      EXPECT_TRUE(left.Clean()) << LeakSummary(left);
      EXPECT_TRUE(SamePixels(Decoded(ReadFile(output)), Decoded(fixture.File)));
    }
  }
}

// A progressive picture, made by ImageMagick (none of ours writes one), with
// the segments given in its head, behind SOI, and between its first two
// scans.
std::optional<Bytes> ProgressiveWith(const std::string& made, const Bytes& head, const Bytes& between) {
  // std::nullopt is returned when convert is missing, fails, or its file has fewer than two SOS
  // markers. The callers then skip the test.
  const auto convert = FindProgram("convert");
  if (!convert) return std::nullopt;
  const TProgramEnd end =
      RunProgram({*convert, "-size", "48x32", "gradient:red-blue", "-interlace", "JPEG", "-strip", made});
  if (end.Status != 0) return std::nullopt;
  const Bytes picture = ReadFile(made);
  // The second SOS marker: scan data hold no 0xFF 0xDA.
  std::size_t scans = 0;
  for (std::size_t i = 0; i + 1 < picture.size(); ++i) {
    // ++scans is reached only on an FF DA pair, through the short-circuit of ||. The loop goes on
    // past the first scan's marker and stops at the second.
    if (picture[i] != 0xFF || picture[i + 1] != 0xDA || ++scans < 2) continue;
    Bytes file(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(i));
    file.insert(file.end(), between.begin(), between.end());
    file.insert(file.end(), picture.begin() + static_cast<std::ptrdiff_t>(i), picture.end());
    // The spliced file still begins with the made picture's SOI. Those two bytes are dropped so
    // that head sits directly behind the new SOI.
    return Concat({SOI(), head, Bytes(file.begin() + 2, file.end())});
  }
  return std::nullopt;
}

// With an Exif block in its head, a comment and an XMP packet between the scans.
std::optional<Bytes> ProgressiveWithMetadataBetweenScans(const std::string& made) {
  // The Exif block goes in the head; the comment and the XMP packet both go between the first two
  // scans.
  return ProgressiveWith(made, CameraExif(),
                         Concat({CommentSegment("between the scans by jane@example.org"), AttributeGPSPacket()}));
}

// Metadata between the scans goes from the copied picture data: the pixels
// stay, and neither our scan nor exiftool finds anything left.
TEST_F(LeakOptions, AllRemovesMetadataBetweenTheScansAndKeepsThePixels) {
  const std::optional<Bytes> source = ProgressiveWithMetadataBetweenScans(folder_.PathOf("made.jpg"));
  if (!source) GTEST_SKIP() << "ImageMagick cannot make a progressive picture here";
  const std::string name = Write("progressive.jpg", *source);
  // The source must carry findings first, or the clean scan after --all would prove nothing.
  ASSERT_FALSE(ScanFile(name).Clean());
  const TCommandLineRun run = Run({"--all", name});
  const std::string output = OutputFileName(name, false);
  ASSERT_EQ(run.Status, kExitSuccess) << run.Err;
  EXPECT_EQ(run.Out, output + "\n");
  const TLeakReport left = ScanFile(output);
  EXPECT_TRUE(left.Clean()) << LeakSummary(left);
  EXPECT_TRUE(SamePixels(Decoded(ReadFile(output)), Decoded(*source)));
  // exiftool is an optional second reader. With -s three times it prints bare values, so any tag
  // of those groups left in the output would show up as output.
  if (const auto exiftool = FindProgram("exiftool")) {
    const TProgramEnd tags = RunProgram({*exiftool, "-s", "-s", "-s", "-Comment", "-XMP:all", "-EXIF:all", output});
    EXPECT_EQ(tags.Out, "");
  }
}

// An Exif block between the scans goes by default too, as one in the head
// does (here the head has none), and the pixels stay. ImageMagick, whose decoder meets the block
// there, is the outside reader: exiftool and exiv2 stop at the first scan.
TEST_F(LeakOptions, DefaultRemovesExifBetweenTheScansAndKeepsThePixels) {
  // The head gets no segments, and only a GPS Exif block sits between the scans; the cleaning here
  // is the default one, without --all.
  const std::optional<Bytes> source = ProgressiveWith(folder_.PathOf("made.jpg"), {}, GPSExif());
  if (!source) GTEST_SKIP() << "ImageMagick cannot make a progressive picture here";
  const std::string name = Write("progressive.jpg", *source);
  const TCommandLineRun run = Run({name});
  const std::string output = OutputFileName(name, false);
  ASSERT_EQ(run.Status, kExitSuccess) << run.Err;
  EXPECT_EQ(run.Out, output + "\n");
  // Every segment the scan lists is checked, so no Exif block may remain anywhere in the output.
  for (const TSegmentInfo& segment : ScanFile(output).Segments) EXPECT_NE(segment.SegmentKind, TSegmentKind::skExif);
  EXPECT_TRUE(SamePixels(Decoded(ReadFile(output)), Decoded(*source)));
  const auto identify = FindProgram("identify");
  if (!identify) GTEST_SKIP() << "ImageMagick's identify is not installed";
  const auto latitude = [&](const std::string& file) {
    return RunProgram({*identify, "-format", "%[EXIF:GPSLatitude]", file}).Out;
  };
  // The source must show the latitude, so the empty answer for the output means the block is gone,
  // not that identify never read it.
  ASSERT_EQ(latitude(name), "33/1, 52/1, 4/1") << "ImageMagick does not read the block between the scans";
  EXPECT_EQ(latitude(output), "");
}

TEST_F(LeakOptions, KeepOrientationKeepsTheTurnAloneAndWithAll) {
  for (const char* all : {"", "--all"}) {
    SCOPED_TRACE(all);
    // Orientation 6 is written, and FindKeptOrientation must read it back from the output as
    // toRightTop.
    const std::string source = Write("turned.jpg", PhotoWith({CameraExif(6), CommentSegment("c")}));
    std::vector<std::string> arguments = {"--keep-orientation", source};
    // The empty string stands for no extra option, so the first round runs --keep-orientation
    // alone.
    if (*all != '\0') arguments.push_back(all);
    const TCommandLineRun run = Run(arguments);
    ASSERT_EQ(run.Status, kExitSuccess) << run.Err;
    TFileStream output(OutputFileName(source, false), TFileMode::fmOpenRead);
    EXPECT_EQ(FindKeptOrientation(ReadJPEGHead(output)).Orientation, TTiffOrientation::toRightTop);
  }
}

TEST_F(LeakOptions, PreserveTimesGivesTheOutputTheSourcesTimesToTheNanosecond) {
  const TStatTimes times = OddTimes();
  const std::vector<std::vector<std::string>> optionSets = {
      {"-p"}, {"--preserve-times", "--all"}, {"-p", "--overwrite"}, {"-p", "--keep-orientation"}};
  for (const auto& options : optionSets) {
    SCOPED_TRACE(testing::PrintToString(options));
    // The source is written again and its times are set again each round, so --overwrite in one
    // round cannot leave a cleaned file for the next.
    const std::string source = Write("timed.jpg", PhotoWith({CameraExif(6), AttributeGPSPacket()}));
    SetStatTimes(source, times);
    std::vector<std::string> arguments = options;
    arguments.push_back(source);
    const TCommandLineRun run = Run(arguments);
    ASSERT_EQ(run.Status, kExitSuccess) << run.Err;
    // The output is found through the first line of standard output, not through OutputFileName,
    // so the check also holds when --overwrite makes the source its own output.
    const TStatTimes kept = StatTimes(Lines(run.Out).at(0));
    EXPECT_TRUE(SameTime(kept.Accessed, times.Accessed)) << kept.Accessed.tv_sec << "." << kept.Accessed.tv_nsec;
    EXPECT_TRUE(SameTime(kept.Modified, times.Modified)) << kept.Modified.tv_sec << "." << kept.Modified.tv_nsec;
  }
  // A file that is its own output and needs no cleaning is left alone, but
  // read: its access time must not move.
  const std::string alone = Write("alone_Ex.jpg", PhotoWith({CommentSegment("c")}));
  SetStatTimes(alone, times);
  const TCommandLineRun run = Run({"-p", alone});
  ASSERT_EQ(run.Err, ProgramLine(alone + ": its name ends in _Ex, so it is cleaned in place") + "\n" +
                         KeepsText(alone, "text (comment)") + "\n1 unchanged, 1 still carries data\n");
  EXPECT_TRUE(SameTime(StatTimes(alone).Accessed, times.Accessed));
  EXPECT_TRUE(SameTime(StatTimes(alone).Modified, times.Modified));
  // Without it the output is new.
  const std::string source = Write("new.jpg", PhotoWith({CameraExif()}));
  SetStatTimes(source, times);
  ASSERT_EQ(Run({source}).Status, kExitSuccess);
  EXPECT_FALSE(SameTime(StatTimes(OutputFileName(source, false)).Modified, times.Modified));
}

TEST_F(LeakOptions, ADryRunWritesNothingAndTellsWhatWouldGoAndStay) {
  const std::string placed = Write("placed.jpg", PhotoWith({CameraExif(), AttributeGPSPacket()}));
  const std::string plain = Write("plain.jpg", PhotoWith({}));
  // The names are taken before any run, so each dry run is checked against a folder it must leave
  // the same.
  const std::vector<std::string> names = folder_.Names();
  SetStatTimes(placed, OddTimes());
  struct TCase {
    std::vector<std::string> Options;
    std::string PlacedLine;
  };
  const TCase cases[] = {
      {{"-n"}, placed + ": would remove Exif; would keep location (XMP)"},
      {{"--dry-run", "--overwrite"}, placed + ": would remove Exif; would keep location (XMP)"},
      {{"-n", "--all"}, placed + ": would remove Exif, XMP; would keep nothing"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Options));
    std::vector<std::string> arguments = c.Options;
    // placed.jpg has something to remove and plain.jpg has nothing, which gives the "1 to clean, 1
    // unchanged" count.
    arguments.insert(arguments.end(), {placed, plain});
    const TCommandLineRun run = Run(arguments);
    EXPECT_EQ(run.Status, kExitSuccess) << run.Err;
    EXPECT_EQ(Lines(run.Out),
              (std::vector<std::string>{c.PlacedLine, plain + ": would remove nothing; would keep nothing"}));
    // rfind(..., 0) == 0 checks that the last standard-error line starts with this text.
    EXPECT_EQ(Lines(run.Err).back().rfind("dry run, nothing written: 1 to clean, 1 unchanged", 0), 0u) << run.Err;
    EXPECT_EQ(folder_.Names(), names);
    EXPECT_TRUE(SameTime(StatTimes(placed).Modified, OddTimes().Modified));
  }
}

// The JSON lines read by an outside parser: Python prints the fields of
// each object, which are compared here.
std::string PythonReading(const std::string& jsonLines, const std::string& script, const TTempFolder& folder) {
  const auto python = FindProgram("python3");
  if (!python) return "";
  const std::string file = folder.PathOf("lines.json");
  WriteFile(file, BytesOf(jsonLines));
  const TProgramEnd end = TRunningProgram({*python, "-c", script, file}).Wait();
  EXPECT_EQ(end.Status, 0) << end.Err;
  return end.Out;
}

// Each object's input and output are cut to their base names, with None kept as None. Then come
// status, dry_run, removed and left, the number of notes, and whether error is set.
constexpr const char* kCleanFields =
    "import json, os, sys\n"
    "for line in open(sys.argv[1], encoding='utf-8'):\n"
    "    o = json.loads(line)\n"
    "    base = lambda p: None if p is None else os.path.basename(p)\n"
    "    print(base(o['input']), o['status'], base(o['output']), o['dry_run'], o['removed'],\n"
    "          o['left'], len(o['notes']), o['error'] is not None)\n";

// The inputs are two photos, a text file named as a JPEG, a missing name and a folder. The two
// failures make the exit a failure, while the folder is "passed over" with no error.
TEST_F(LeakOptions, JsonLinesTellEachFileForScripts) {
  TTempFolder out;
  if (!FindProgram("python3")) GTEST_SKIP() << "python3 is not installed";
  const std::string placed = Write("placed.jpg", PhotoWith({CameraExif(), AttributeGPSPacket()}));
  const std::string named =
      Write("named.jpg",
            PhotoWith({CameraExif(), PhotoshopSegment({PhotoshopResource(0x0404, IPTCDataSet(2, 80, "Jane Roe"))})}));
  const std::string text = Write("notes.jpg", BytesOf("notes"));
  std::filesystem::create_directory(folder_.PathOf("folder"));
  const std::vector<std::string> files = {placed, named, text, folder_.PathOf("missing.jpg"), folder_.PathOf("folder")};

  std::vector<std::string> arguments = {"--json"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const TCommandLineRun run = Run(arguments);
  EXPECT_EQ(run.Status, kExitFailure);
  EXPECT_EQ(PythonReading(run.Out, kCleanFields, out),
            "placed.jpg cleaned placed_Ex.jpg False ['Exif'] {'location': ['XMP']} 0 False\n"
            "named.jpg cleaned named_Ex.jpg False ['Exif'] {'person': ['IPTC']} 0 False\n"
            "notes.jpg failed None False [] {} 0 True\n"
            "missing.jpg failed None False [] {} 0 True\n"
            "folder passed over None False [] {} 0 False\n");

  // "--json" at the front becomes "--all", and "--json -n" is put before it. The dry run still
  // reports "cleaned" with the output's name, and dry_run is true.
  arguments[0] = "--all";
  arguments.insert(arguments.begin(), {"--json", "-n"});
  const TCommandLineRun dry = Run(arguments);
  EXPECT_EQ(PythonReading(dry.Out, kCleanFields, out),
            "placed.jpg cleaned placed_Ex.jpg True ['Exif', 'XMP'] {} 0 False\n"
            "named.jpg cleaned named_Ex.jpg True ['Exif', 'Photoshop'] {} 0 False\n"
            "notes.jpg failed None True [] {} 0 True\n"
            "missing.jpg failed None True [] {} 0 True\n"
            "folder passed over None True [] {} 0 False\n");
}

// --show writes one object per input, its findings grouped under the segment they came from. The
// missing file still gets an object, with status "failed".
TEST_F(LeakOptions, ShowJsonGroupsTheFindingsBySegment) {
  TTempFolder out;
  if (!FindProgram("python3")) GTEST_SKIP() << "python3 is not installed";
  const std::string placed = Write("placed.jpg", PhotoWith({GPSExif(), AttributeGPSPacket(), CommentSegment("hello")}));
  const TCommandLineRun run = Run({"--show", "--json", placed, folder_.PathOf("missing.jpg")});
  EXPECT_EQ(run.Status, kExitFailure);
  const char* script =
      "import json, os, sys\n"
      "for line in open(sys.argv[1], encoding='utf-8'):\n"
      "    o = json.loads(line)\n"
      "    print(os.path.basename(o['input']), o['status'], o['error'] is not None)\n"
      "    for segment, findings in o['segments'].items():\n"
      "        print(' ', segment, [(f['class'], f['name'], f['value']) for f in findings])\n"
      "        print('   ', ' | '.join(f['readable'] for f in findings))\n";
  // The readable Exif latitude is 33 + 52/60 + 4/3600 = 33.867778, made negative by the "S"
  // reference. The XMP "48,8.5N" is 48 + 8.5/60 = 48.141667, and 8.5 minutes print as 8' 30".
  EXPECT_EQ(PythonReading(run.Out, script, out),
            "placed.jpg scanned False\n"
            "  Exif [('location', 'GPSLatitudeRef', 'S'), ('location', 'GPSLatitude', '33 52 4')]\n"
            "    S | 33\u00B0 52' 4\" S (-33.867778\u00B0)\n"
            "  XMP [('location', 'exif:GPSLatitude', '48,8.5N'), ('location', 'exif:GPSLongitude', '2,20.1E')]\n"
            "    48\u00B0 8' 30\" N (48.141667\u00B0) | 2\u00B0 20' 6\" E (2.335\u00B0)\n"
            "  comment [('text', 'comment', 'hello')]\n"
            "    hello\n"
            "missing.jpg failed True\n");
}

}  // namespace
}  // namespace vorlanth
