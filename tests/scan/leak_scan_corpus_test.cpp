// The scan over the shared photographs. What the named files carry was read
// with exiftool, an outside reader: the scan must find it, and must not
// report a position where exiftool reads none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/file_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/leak_findings.h"
#include "tests/support/needs_corpus.h"

namespace vorlanth {
namespace {

using namespace test;
using enum TLeakClass;

// Opens the file read-only and scans from its start. Exceptions reach the caller, and the first
// test asserts there are none.
TLeakReport ScanCorpusFile(const std::string& path) {
  TFileStream stream(path, TFileMode::fmOpenRead);
  return ScanJPEGForLeaks(stream);
}

TEST(LeakScanCorpus, NoFileThrowsAndEveryFindingLiesInOneSegmentOfTheFile) {
  VORLANTH_NEEDS_CORPUS();
  const auto files = CorpusJpegFiles();
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    TLeakReport report;
    ASSERT_NO_THROW(report = ScanCorpusFile(path.string()));
    // Segment bounds are checked against the file's real size on disk.
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
    // holders counts how many segments list each finding. An index out of range fails the file at
    // once.
    std::vector<int> holders(report.Findings.size(), 0);
    for (const TSegmentInfo& segment : report.Segments) {
      EXPECT_GE(segment.Offset, 0);
      // A segment may end exactly at the file's end but not past it.
      EXPECT_LE(segment.Offset + segment.Size, size) << segment;
      for (std::size_t index : segment.Findings) {
        ASSERT_LT(index, holders.size()) << segment;
        ++holders[index];
      }
    }
    for (std::size_t index = 0; index < holders.size(); ++index) {
      // A count of zero means the finding is listed nowhere; two means it is listed twice.
      EXPECT_EQ(holders[index], 1) << report.Findings[index];
    }
  }
}

// Each Present finding must appear by class, segment and name. No finding of an Absent class may
// appear at all.
struct TCorpusExpectation {
  const char* Path;
  std::vector<TFound> Present;
  std::vector<TLeakClass> Absent;
};

// Paths are relative to the folder that CorpusPath resolves.
const TCorpusExpectation kExpectations[] = {
    {"gps/DSCN0010.jpg",
     {{lcLocation, "Exif", "GPSLatitude"},
      {lcLocation, "Exif", "GPSLongitude"},
      {lcTime, "Exif", "GPSDateStamp"},
      {lcDevice, "Exif", "Make"}},
     {}},
    {"cameras/Kodak_CX7530.jpg", {{lcLocation, "Exif", "GPSLatitude"}, {lcLocation, "Exif", "GPSLongitude"}}, {}},
    {"edge/67-0_length_string.jpg", {{lcLocation, "Exif", "GPSLatitude"}, {lcLocation, "Exif", "GPSAltitude"}}, {}},
    // A GPS directory with its version only; an empty GPS pointer and an
    // index of the file's own picture alone.
    {"cameras/Canon_40D.jpg", {{lcDevice, "Exif", "Model"}}, {lcLocation}},
    {"edge/45-gps_ifd.jpg", {{lcPerson, "Exif", "Copyright"}}, {lcLocation}},
    {"xmp/BlueSquare.jpg",
     {{lcText, "IPTC", "ObjectName"},
      {lcText, "IPTC", "Keywords"},
      {lcPicture, "Photoshop", "PhotoshopThumbnail"},
      {lcText, "XMP", "dc:subject"}},
     {}},
    {"xmp/no_exif.jpg",
     {{lcPerson, "IPTC", "By-line"}, {lcPerson, "XMP", "dc:creator"}, {lcPerson, "Exif", "XPAuthor"}},
     {lcLocation}},
    {"edge/30-type_error.jpg", {{lcPerson, "IPTC", "CopyrightNotice"}, {lcPerson, "XMP", "dc:rights"}}, {}},
    {"exif-org/nikon-e950.jpg", {{lcPicture, "Photoshop", "PhotoshopThumbnail"}}, {}},
    {"exif-org/olympus-d320l.jpg",
     {{lcPicture, "JFXX", "JFXX thumbnail"},
      {lcDevice, "APP12 PictureInfo", "Serial#"},
      {lcTime, "APP12 PictureInfo", "TimeDate"}},
     {}},
    {"exif-org/kodak-dc210.jpg", {{lcText, "comment", "comment"}, {lcPicture, "Exif", "ThumbnailImage"}}, {}},
    // Kodak's Meta block is not read: what it may hold is reported.
    {"exif-org/kodak-dc240.jpg",
     {{lcText, "APP3 Meta", "vendor data not read"}, {lcLocation, "APP3 Meta", "vendor data not read"}},
     {}},
    {"cameras/Pentax_K10D.jpg",
     {{lcPerson, "Exif", "Copyright"}, {lcPerson, "XMP", "dc:creator"}, {lcIdentifier, "XMP", "xmpMM:DocumentID"}},
     {}},
    {"cameras/long_description.jpg",
     {{lcLocation, "XMP", "photoshop:City"}, {lcPerson, "Exif", "Artist"}, {lcPerson, "XMP", "dc:creator"}},
     {}},
};

TEST(LeakScanCorpus, NamedFilesCarryWhatAnOutsideReaderReads) {
  VORLANTH_NEEDS_CORPUS();
  for (const TCorpusExpectation& expectation : kExpectations) {
    SCOPED_TRACE(expectation.Path);
    const TLeakReport report = ScanCorpusFile(CorpusPath(expectation.Path));
    const std::vector<TFound> found = Found(report);
    for (const TFound& present : expectation.Present) {
      // Findings are matched by class, segment and name only; values are not compared.
      EXPECT_NE(std::find(found.begin(), found.end(), present), found.end()) << present;
    }
    for (const TLeakClass absent : expectation.Absent) EXPECT_FALSE(report.Has(absent)) << LeakClassName(absent);
  }
}

TEST(LeakScanCorpus, AGPSPositionIsShownAsTheFileHoldsIt) {
  VORLANTH_NEEDS_CORPUS();
  const TLeakReport report = ScanCorpusFile(CorpusPath("gps/DSCN0010.jpg"));
  // The first finding named GPSLatitude is taken, whatever segment it lies in.
  const auto latitude = std::find_if(report.Findings.begin(), report.Findings.end(),
                                     [](const TLeakFinding& finding) { return finding.Name == "GPSLatitude"; });
  // The seconds stay as the stored fraction, and 281400000/100000000 is 2.814, which exiftool
  // shows rounded as 2.81. Degrees and minutes print as whole numbers.
  ASSERT_NE(latitude, report.Findings.end());
  // exiftool: 43 deg 28' 2.81"
  EXPECT_EQ(latitude->Value, "43 28 281400000/100000000");
}

}  // namespace
}  // namespace vorlanth
