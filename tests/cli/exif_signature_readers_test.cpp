// The Exif signatures that outside readers accept, read by the readers
// themselves: the table the segment identity is tested against holds what
// they do, and after a default cleaning exiftool reads no Exif from any of
// them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/job/process_file.h"
#include "tests/support/command_line_run.h"
#include "tests/support/exif_signature_cases.h"
#include "tests/support/outside_program.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace test;

// One file per case in folder, by the case's name.
std::map<std::string, std::string> WriteCaseFiles(const TTempFolder& folder) {
  std::map<std::string, std::string> files;
  int number = 0;
  for (const TExifSignatureCase& c : kExifSignatureCases) {
    const std::string path = (folder.Path() / ("case" + std::to_string(++number) + ".jpg")).string();
    WriteFile(path, c.File());
    files[c.Name] = path;
  }
  return files;
}

// exiftool's listing of one file, with its warnings.
std::string ExiftoolListing(const std::string& exiftool, const std::string& path) {
  return RunProgram({exiftool, "-a", "-G1", "-s", path}).Out;
}

bool ListsGPSPosition(const std::string& listing) { return listing.find("[GPS]") != std::string::npos; }

// exiftool's tags read from an Exif block, or its warning that one is
// malformed: the signs that it took the segment for Exif.
bool TakesForExif(const std::string& listing) {
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    for (const char* group : {"[IFD0]", "[IFD1]", "[ExifIFD]", "[GPS]", "[InteropIFD]"}) {
      if (line.starts_with(group)) return true;
    }
    if (line.find("ExifByteOrder") != std::string::npos) return true;
    if (line.starts_with("[ExifTool]") && line.find("Warning") != std::string::npos &&
        (line.find("EXIF") != std::string::npos || line.find("IFD0") != std::string::npos)) {
      return true;
    }
  }
  return false;
}

TEST(ExifSignatureReaders, ExiftoolTakesEachSignatureAsTheTableSays) {
  const auto exiftool = FindProgram("exiftool");
  if (!exiftool) GTEST_SKIP() << "exiftool is not installed (Debian's libimage-exiftool-perl)";
  TTempFolder folder;
  const auto files = WriteCaseFiles(folder);
  for (const TExifSignatureCase& c : kExifSignatureCases) {
    SCOPED_TRACE(c.Name);
    const std::string listing = ExiftoolListing(*exiftool, files.at(c.Name));
    EXPECT_EQ(ListsGPSPosition(listing), c.ExiftoolReadsTags) << listing;
    EXPECT_EQ(TakesForExif(listing), c.ExiftoolCallsItExif) << listing;
  }
}

TEST(ExifSignatureReaders, Exiv2TakesEachSignatureAsTheTableSays) {
  const auto exiv2 = FindProgram("exiv2");
  if (!exiv2) GTEST_SKIP() << "exiv2 is not installed (Debian's exiv2)";
  TTempFolder folder;
  const auto files = WriteCaseFiles(folder);
  for (const TExifSignatureCase& c : kExifSignatureCases) {
    SCOPED_TRACE(c.Name);
    const TProgramEnd listing = RunProgram({*exiv2, "-pa", files.at(c.Name)});
    EXPECT_EQ(listing.Out.find("Exif.GPSInfo.GPSLatitude") != std::string::npos, c.Exiv2ReadsTags) << listing.Out;
  }
}

TEST(ExifSignatureReaders, AfterTheDefaultCleaningExiftoolReadsNoExif) {
  const auto exiftool = FindProgram("exiftool");
  if (!exiftool) GTEST_SKIP() << "exiftool is not installed (Debian's libimage-exiftool-perl)";
  TTempFolder folder;
  const auto files = WriteCaseFiles(folder);
  for (const TExifSignatureCase& c : kExifSignatureCases) {
    if (!c.ExiftoolCallsItExif) continue;
    SCOPED_TRACE(c.Name);
    const TCommandLineRun run = RunVorlanth({files.at(c.Name)}, ProcessFileWith);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err.find("unchanged"), std::string::npos) << run.Err;
    const std::vector<std::string> outputs = Lines(run.Out);
    ASSERT_EQ(outputs.size(), 1u) << run.Out;
    const std::string listing = ExiftoolListing(*exiftool, outputs[0]);
    EXPECT_FALSE(TakesForExif(listing)) << listing;
    EXPECT_FALSE(ListsGPSPosition(listing)) << listing;
  }
}

}  // namespace
}  // namespace vorlanth
