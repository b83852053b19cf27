/*
 * Tests the show command by running it in process with its console writing to string streams, then
 * checking the exit status, standard error and the listing text. A listing starts with the file's
 * name, then a summary of what was found, then a heading per segment with its offset and size,
 * each followed by its finding lines. Show, ExpectShown, Lines, Heading and LinesUnder build runs
 * and read that layout back. Some tests hold the listing against the leak scan and the JSON
 * command, so that the three agree on the same files.
 */
#include "app/cli/show_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/cli/exif_tag_listing.h"
#include "app/cli/show_json_command.h"
#include "metadata/core/stream_helper.h"
#include "metadata/scan/leak_scan.h"
#include "metadata/scan/printable_text.h"
#include "platform/file_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/metadata_segments.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;

// Outcome of one run: the exit status and everything written to standard output and standard
// error.
struct TShowRun {
  int Status;
  std::string Out, Err;
};

// Both console streams are string buffers, so the whole output can be read once the command
// returns; raw is passed on as the command line's Raw flag.
TShowRun Show(const std::vector<std::string>& paths, bool raw = false) {
  std::ostringstream out, err;
  const TConsole console{out, err};
  const int status = RunShowCommand(TCommandLine{.Mode = TCommandMode::cmShow, .Raw = raw, .Paths = paths}, console);
  return {status, out.str(), err.str()};
}

// Shows the file and expects its name first and each of the lines in what follows.
void ExpectShown(const std::string& path, std::initializer_list<const char*> lines, bool raw = false) {
  // Each expected text is searched for anywhere in the output, so it must carry its own
  // indentation and newlines to pin down where it appears.
  const TShowRun run = Show({path}, raw);
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Err, "");
  for (const char* expected : lines) {
    EXPECT_NE(run.Out.find(expected), std::string::npos) << expected << "\nin:\n" << run.Out;
  }
  // rfind from position 0 can match only at the very start, so this checks that the listing begins
  // with the path and a newline.
  EXPECT_EQ(run.Out.rfind(path + "\n", 0), 0u);
}

// Newlines are dropped, and a final newline adds no empty last element, since getline stops at the
// end of the input.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A segment's line in the listing.
std::string Heading(const std::string& kind, std::size_t offset, std::size_t size) {
  // Headings are indented by two spaces and findings by four; LinesUnder tells them apart by that
  // indentation.
  return "  " + kind + " at offset " + std::to_string(offset) + ", " + std::to_string(size) + " bytes";
}

TEST(ShowCommand, ListsTagsThumbnailAndXMPOfARealPhoto) {
  VORLANTH_NEEDS_CORPUS();
  // Values as an independent reader (exiftool) shows them for this file.
  ExpectShown(test::CorpusPath("xmp/BlueSquare.jpg"),
              {"    IFD0 (main image)\n", "      Software = Adobe Photoshop CS2 Macintosh\n", "    IFD1 (thumbnail)\n",
               "    thumbnail: 160 x 96 pixels\n", "\n  XMP at offset 2156, 4815 bytes\n",
               "\n    text        dc:subject = XMP; Blue Square; test file; Photoshop; .jpg\n",
               "\n    text        dc:title = Blue Square Test File - .jpg\n",
               "\n  Photoshop at offset 10133, 11470 bytes\n    text        Caption-Abstract (IPTC) = "});
}

// Values as the sample tool writes them: the 640 x 480 picture's standard
// thumbnail, and the description, keywords and position mirrored into XMP.
// The position reads the same in the Exif tags, the Exif finding and the
// XMP copy.
TEST(ShowCommand, ListsTagsThumbnailAndXMPOfTheSampleAsAPersonReadsThem) {
  ExpectShown(test::SamplePath("gps_thumbnail_xmp.jpg"),
              {"    IFD0 (main image)\n", "      Model = Sample Camera 2\n", "      Orientation = 1 (upright)\n",
               "      DateTime = 2024-05-18 10:42:07\n", "      GPSLatitudeRef = N\n",
               "      GPSLatitude = 47\u00B0 35' 42.12\" N (47.595033\u00B0)\n",
               "      GPSLongitude = 9\u00B0 22' 31.5\" E (9.375417\u00B0)\n", "    IFD1 (thumbnail)\n",
               "      ThumbnailLength = 2092\n", "    thumbnail: 160 x 120 pixels\n",
               "\n    location    GPSLatitude = 47\u00B0 35' 42.12\" N (47.595033\u00B0)\n",
               "\n    location    exif:GPSLatitude = 47\u00B0 35' 42.12\" N (47.595033\u00B0)\n",
               "\n    location    exif:GPSLongitude = 9\u00B0 22' 31.5\" E (9.375417\u00B0)\n",
               "\n    text        dc:subject = lake; morning; sample\n",
               "\n    text        dc:description = A lake in the morning\n"});
}

TEST(ShowCommand, RawListsTagIDsAndValuesAsTheFileHoldsThem) {
  ExpectShown(test::SamplePath("gps_thumbnail_xmp.jpg"),
              {"    IFD0 (main image)\n", "      0x0110  ASCII x16  Sample Camera 2\n",
               "      0x0002  RATIONAL x3  47,35,4212/100\n", "    thumbnail: 160 x 120 pixels\n",
               "\n    location    GPSLatitude = 47 35 4212/100\n", "\n    location    exif:GPSLatitude = 47,35.702N\n"},
              true);
}

// A photo with metadata of every kind that the first reading of a file
// missed: XMP written as attributes, IPTC in APP13, a comment, a second
// image of a multi-picture index with an Exif block of its own, and data
// after the end of the picture.
TEST(ShowCommand, ListsEverySegmentWithItsFindingsInFileOrder) {
  const Bytes xmp =
      XMPSegment(PacketText("<rdf:Description rdf:about='' xmlns:exif='http://ns.adobe.com/exif/1.0/'"
                            " exif:GPSLatitude='48,8.5N' exif:GPSLongitude='2,20.1E'/>"));
  // Resource 0x0404 carries IPTC; dataset 2:80 is what the listing names By-line.
  const Bytes photoshop = PhotoshopSegment({PhotoshopResource(0x0404, IPTCDataSet(2, 80, "Jane Roe"))});
  // A terminal would take the escape sequence as a command to set its title.
  const Bytes comment = CommentSegment("\x1B]0;owned\x07 note");
  TTiffBuilder owner(TTiffByteOrder::boLittleEndian);
  // One inline ASCII entry for tag 0xA430 in a directory at offset 8, its 4 bytes including the
  // terminating zero; the listing names this tag CameraOwnerName.
  owner.Directory(8, {Inline(0xA430, TExifDataType::dtAscii, 4, BytesOf("Ann\0"sv))});
  const Bytes exif = ExifSegment(owner);
  const Bytes second = JPEGWith({exif});
  // The first image holds the XMP, Photoshop and comment segments, and the MPF index points at the
  // second image, which is appended after it.
  const Bytes indexed = MPFFile({xmp, photoshop, comment}, second);
  // Text after the end of the picture, in which the scan must find an e-mail address and a date.
  const Bytes trailer = BytesOf("by jane@example.org, 2021:03:04 05:06:07");
  TTempFolder folder;
  const std::string path = folder.PathOf("photo.jpg");
  WriteFile(path, Concat({indexed, trailer}));

  // Segments follow one another from offset 2, right after the 2-byte SOI marker, each starting
  // where the previous one ends.
  const std::size_t photoshopAt = 2 + xmp.size(), commentAt = photoshopAt + photoshop.size();
  // The second image is the tail of the indexed file, so its offset is the total size minus its
  // own size.
  const std::size_t mpfAt = commentAt + comment.size(), secondAt = indexed.size() - second.size();
  // The first image's picture data ends exactly where the second image starts.
  const std::size_t pictureAt = secondAt - PictureData().size();
  // Of the second image only the head is read: up to its scan header,
  // before 4 bytes of scan data and EOI.
  const std::size_t secondHeaders = PictureData().size() - 6;
  const TShowRun run = Show({path});
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Err, "");
  // The whole listing is compared line by line, which also fixes the order of the segments and of
  // the findings within each one.
  EXPECT_EQ(Lines(run.Out),
            (std::vector<std::string>{
                path,
                "  found: location (XMP), person (IPTC, MPF image 2 Exif, trailer), time (trailer), picture (MPF), "
                "text (comment, trailer)",
                Heading("XMP", 2, xmp.size()),
                "    location    exif:GPSLatitude = 48\u00B0 8' 30\" N (48.141667\u00B0)",
                "    location    exif:GPSLongitude = 2\u00B0 20' 6\" E (2.335\u00B0)",
                Heading("Photoshop", photoshopAt, photoshop.size()),
                "    person      By-line (IPTC) = Jane Roe",
                Heading("comment", commentAt, comment.size()),
                "    text        comment = \\x1B]0;owned\\x07 note",
                Heading("MPF", mpfAt, pictureAt - mpfAt),
                Heading("picture", pictureAt, PictureData().size()) + ": SOF0, SOS, EOI",
                Heading("MPF image 2", secondAt, second.size()),
                "    picture     image 2 (MPF) = " + std::to_string(second.size()) + " bytes, large thumbnail (VGA)",
                Heading("MPF image 2 Exif", secondAt + 2, exif.size()),
                "    person      CameraOwnerName = Ann",
                Heading("picture", secondAt + 2 + exif.size(), secondHeaders) + ": SOF0, SOS",
                Heading("trailer", indexed.size(), trailer.size()),
                "    text        data after the end of the image = " + std::to_string(trailer.size()) + " bytes",
                "    person      e-mail address = jane@example.org",
                "    time        date in text = 2021:03:04 05:06:07",
            }));
}

TEST(ShowCommand, SaysWhenThereIsNothingToRemove) {
  TTempFolder folder;
  const std::string path = folder.PathOf("plain.jpg");
  // A JPEG with no metadata segments, so only the picture data is listed.
  WriteFile(path, JPEGWith({}));
  const TShowRun run = Show({path});
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(Lines(run.Out),
            (std::vector<std::string>{path, "  nothing found that tells about the person",
                                      Heading("picture", 2, PictureData().size()) + ": SOF0, SOS, EOI"}));
}

TEST(ShowCommand, LongAndControlTextsStayOnOneShortLine) {
  TExifData data;
  // A 200-byte undefined MakerNote, longer than MaxValueCharacters; the expected text is that many
  // '0' characters followed by "...".
  data.Sections(TExifIfdKind::ikExif).Add(0x927C, TExifDataType::dtUndefined, 200);
  // A newline and a tab in a value must be written as \n and \t, so that each tag stays on one
  // line.
  data.Sections(TExifIfdKind::ikPrimary).Add(0x010E, TExifDataType::dtAscii, 1).SetAsString("a\nb\tc");
  // Both listing forms must shorten and escape values in the same way.
  for (bool raw : {false, true}) {
    std::ostringstream out;
    ListExifTags(data, out, raw);
    EXPECT_NE(out.str().find(" a\\nb\\tc\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find((raw ? "  0x927C  UNDEFINED x200  " : "  MakerNote = ") +
                             std::string(MaxValueCharacters, '0') + "...\n"),
              std::string::npos)
        << out.str();
  }
}

TEST(ShowCommand, ReportsAFileItCannotReadAndGoesOn) {
  TTempFolder folder;
  const std::string notJPEG = folder.PathOf("notes.jpg");
  WriteFile(notJPEG, BytesOf("GIF89a...."));
  // A missing file, a file that is not a JPEG, and a valid sample: the run fails overall, yet the
  // valid sample is still listed after the two errors.
  const TShowRun run = Show({"/nonexistent/a.jpg", notJPEG, test::SamplePath("exif_only.jpg")});
  EXPECT_EQ(run.Status, kExitFailure);
  EXPECT_EQ(run.Err.rfind("vorlanth: /nonexistent/a.jpg: ", 0), 0u) << run.Err;
  EXPECT_NE(run.Err.find("\nvorlanth: " + notJPEG + ": "), std::string::npos) << run.Err;
  // A file that fails must not leave a partial listing on standard output.
  EXPECT_EQ(run.Out.find(notJPEG), std::string::npos) << "no half listing of a file that fails";
  EXPECT_NE(run.Out.find("Sample Camera 2"), std::string::npos);
}

// A damaged Exif block costs the listing its tags, never the file: --show
// accepts and fails exactly the files that --show --json does, and tells
// the damage as cleaning does, in plain words.
TEST(ShowCommand, ADamagedFileThatCleansIsShownAsWithJson) {
  const Bytes sample = ReadFile(test::SamplePath("exif_only.jpg"));
  // Offset of the Exif header in the sample; the TIFF data begins right after it.
  const auto exifAt = static_cast<std::size_t>(
      std::search(sample.begin(), sample.end(), ExifHeader.begin(), ExifHeader.end()) - sample.begin());
  const std::size_t tiff = exifAt + ExifHeader.size();
  ASSERT_EQ(sample[tiff], 'I') << "the sample's Exif block is little-endian";
  // Each case works on its own copy of the sample bytes, so the damage in one case never carries
  // over to another.
  const auto damaged = [&](const std::function<void(Bytes&)>& damage) {
    Bytes bytes = sample;
    damage(bytes);
    return bytes;
  };
  // Writes value least significant byte first, which matches the little-endian order checked
  // above.
  const auto put32 = [](Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  struct TCase {
    const char* What;
    Bytes File;
    const char* Damage;
  };
  const TCase cases[] = {
      {"a value outside the block", damaged([&](Bytes& bytes) {
         // The first entry of IFD0 (offset 8) that points at its value.
         const std::size_t entries = tiff + 8 + 2;
         // Directory entries are 12 bytes long, and bytes 4 to 7 hold the count. A count above 4,
         // read from its two low bytes, means at least 5 bytes of value, which never fit in the
         // 4-byte field, so bytes 8 to 11 hold an offset.
         for (std::size_t entry = entries;; entry += 12) {
           if (bytes[entry + 4] > 4 || bytes[entry + 5] != 0) {
             // An offset far past the end of any block.
             put32(bytes, entry + 8, 0x7FFF0000);
             break;
           }
         }
       }),
       "a directory or value lies outside the block"},
      {"a segment cut short", damaged([&](Bytes& bytes) {
         // The big-endian 16-bit segment length sits just before the Exif header; taking 40 off it
         // cuts the block short, so that directories or values near its end fall outside.
         const std::size_t length = (std::size_t{bytes[exifAt - 2]} << 8 | bytes[exifAt - 1]) - 40;
         bytes[exifAt - 2] = static_cast<std::uint8_t>(length >> 8);
         bytes[exifAt - 1] = static_cast<std::uint8_t>(length);
       }),
       "a directory or value lies outside the block"},
      {"its first directory outside", damaged([&](Bytes& bytes) { put32(bytes, tiff + 4, 0x7FFF0000); }),
       "its first directory is missing or lies outside the block"},
  };
  TTempFolder folder;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = folder.PathOf("damaged.jpg");
    WriteFile(path, c.File);
    const TShowRun run = Show({path});
    std::ostringstream jsonOut, jsonErr;
    // The same file is run through the JSON command, so the two exit statuses can be compared.
    const int jsonStatus = RunShowJsonCommand(TCommandLine{.Mode = TCommandMode::cmShow, .Json = true, .Paths = {path}},
                                              TConsole{jsonOut, jsonErr});
    EXPECT_EQ(run.Status, jsonStatus);
    EXPECT_EQ(run.Status, kExitSuccess);
    EXPECT_EQ(run.Err, "");
    // The damage is reported as a line in the listing rather than as an error, and the run still
    // succeeds.
    EXPECT_NE(run.Out.find("  the first Exif segment is damaged: "s + c.Damage + "\n"), std::string::npos) << run.Out;
  }
}

// The lines under the heading that starts so, up to the next heading.
std::vector<std::string> LinesUnder(const std::string& listing, const std::string& heading) {
  // Lines indented by four spaces are findings. Any other line is a heading, which starts or stops
  // the collecting depending on whether it begins with the given prefix.
  std::vector<std::string> lines;
  std::istringstream in(listing);
  bool under = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("    ")) {
      if (under) lines.push_back(line);
    } else {
      under = line.starts_with(heading);
    }
  }
  return lines;
}

TEST(ShowCommand, EveryLocationTheScanFindsInASharedPhotoIsShownUnderItsSegment) {
  VORLANTH_NEEDS_CORPUS();
  int inXMP = 0;
  // Every JPEG in the corpus must pass; any location the scan finds but the listing lacks fails
  // the test.
  for (const auto& path : CorpusJpegFiles()) {
    SCOPED_TRACE(path.string());
    TFileStream stream(path.string(), TFileMode::fmOpenRead);
    // The report's segments hold indices into Findings, which is how each finding is tied to the
    // segment it was found in.
    const TLeakReport report = ScanJPEGForLeaks(stream);
    // Raw, so that each value is the scan's own.
    const TShowRun run = Show({path.string()}, true);
    ASSERT_EQ(run.Status, kExitSuccess) << run.Err;
    for (const TSegmentInfo& segment : report.Segments) {
      const auto lines =
          LinesUnder(run.Out, "  " + segment.Kind + " at offset " + std::to_string(segment.Offset) + ",");
      for (std::size_t index : segment.Findings) {
        const TLeakFinding& finding = report.Findings[index];
        if (finding.Class != TLeakClass::lcLocation) continue;
        // The bool adds 1 for each location found in an XMP segment.
        inXMP += segment.Kind.ends_with("XMP");
        const auto shown = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
          // The name must come right after the class column, and the line must end with the scan's
          // exact value.
          return line.starts_with("    location    " + finding.Name) && line.ends_with(" = " + finding.Value);
        });
        EXPECT_NE(shown, lines.end()) << segment.Kind << ": " << finding.Name << "\nin:\n" << run.Out;
      }
    }
  }
  // Else the test would not check the form it is for.
  EXPECT_GT(inXMP, 0) << "no shared photo has a location in XMP";
}

}  // namespace
}  // namespace vorlanth
