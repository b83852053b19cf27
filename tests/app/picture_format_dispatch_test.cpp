// The job tells a file's format by its first bytes, never by its name, and
// cleans each format the same way: a PNG or WebP file named as a JPEG one,
// and the other way round, is cleaned as what it is.
#include <gtest/gtest.h>

#include "app/job/process_file.h"
#include "tests/support/bytes.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/webp_bytes.h"

namespace vorlanth {
namespace {

using namespace test;

TEST(PictureFormatDispatch, EachFileIsCleanedAsItsSignatureSaysWhateverItsName) {
  const Bytes exif = ExifTiffWithOrientation(1);
  struct TCase {
    const char* Name;
    Bytes Source;
    Bytes Cleaned;
    std::string Removed;
  };
  const TCase cases[] = {
      {"photo.jpg", SmallPNG(PNGChunk("eXIf", exif)), SmallPNG({}),
       "eXIf (" + std::to_string(12 + exif.size()) + " bytes)"},
      {"photo.png", WebPFile(Concat({WebPExtendedHeader(0x08), WebPPictureData(), WebPChunk("EXIF", exif)})),
       WebPFile(Concat({WebPExtendedHeader(0), WebPPictureData()})),
       "EXIF (" + std::to_string(8 + exif.size()) + " bytes)"},
  };
  TTempFolder folder;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string source = folder.PathOf(c.Name);
    WriteFile(source, c.Source);
    const TFileResult result = ProcessFileWith(source, false, {.ScanOutput = true});
    EXPECT_EQ(result.Outcome, TFileOutcome::foCleaned);
    EXPECT_EQ(ReadFile(result.OutputFileName), c.Cleaned);
    EXPECT_EQ(result.Removed, std::vector<std::string>{c.Removed});
    EXPECT_TRUE(result.Left.Clean());
  }
}

}  // namespace
}  // namespace vorlanth
