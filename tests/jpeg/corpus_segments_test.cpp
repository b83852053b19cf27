// The segment walk over the shared photographs, checked against the APP1
// positions and lengths that an independent reader (exiv2 -pS) reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "metadata/core/exceptions.h"
#include "metadata/jpeg/segment_parser.h"
#include "tests/support/bytes.h"
#include "tests/support/needs_corpus.h"

namespace vorlanth {
namespace {

// One APP1 segment as an outside reader lists it. The offset is that of the segment's 0xFF marker
// byte, not of its data.
struct App1 {
  std::int64_t offset;
  std::uint32_t lengthField;  // the segment's length word: data + 2
  bool operator==(const App1&) const = default;
};

// Lets gtest print a mismatching list of App1 values readably instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const App1& a) {
  return out << "{" << a.offset << ", " << a.lengthField << "}";
}

// The path is relative to the corpus root. The APP1 list is in file order, and an empty list means
// the file must hold no APP1 at all.
struct CorpusFile {
  const char* path;
  std::vector<App1> app1;
};

// An offset of 2 means the APP1 directly follows the two-byte SOI. In a pair such as {20, 3245},
// {3267, 2814} the second segment starts where the first ends: 20 + 2 marker bytes + 3245 = 3267.
const CorpusFile kFiles[] = {
    {"cameras/Canon_40D.jpg", {{20, 2476}}},
    {"cameras/Canon_40D_photoshop_import.jpg", {{20, 2312}}},
    {"cameras/Canon_DIGITAL_IXUS_400.jpg", {{20, 3245}, {3267, 2814}}},
    {"cameras/Canon_PowerShot_S40.jpg", {{20, 7678}}},
    {"cameras/Fujifilm_FinePix6900ZOOM.jpg", {{20, 2510}}},
    {"cameras/Fujifilm_FinePix_E500.jpg", {{20, 1156}}},
    {"cameras/Kodak_CX7530.jpg", {{20, 2898}}},
    {"cameras/Konica_Minolta_DiMAGE_Z3.jpg", {{20, 35622}}},
    {"cameras/Nikon_COOLPIX_P1.jpg", {{20, 4795}}},
    {"cameras/Nikon_D70.jpg", {{20, 2274}, {2321, 5239}}},
    {"cameras/Olympus_C8080WZ.jpg", {{20, 2021}}},
    {"cameras/PaintTool_sample.jpg", {{20, 2575}}},
    {"cameras/Panasonic_DMC-FZ30.jpg", {{20, 8417}}},
    {"cameras/Pentax_K10D.jpg", {{20, 2129}, {2151, 4884}}},
    {"cameras/Reconyx_HC500_Hyperfire.jpg", {{2, 933}}},
    {"cameras/Ricoh_Caplio_RR330.jpg", {{20, 2005}}},
    {"cameras/Samsung_Digimax_i50_MP3.jpg", {{20, 43388}}},
    {"cameras/Sony_HDR-HC3.jpg", {{20, 1992}}},
    {"cameras/WWL_(Polaroid)_ION230.jpg", {{20, 2147}}},
    {"cameras/long_description.jpg", {{20, 2032}, {2054, 3713}}},
    {"edge/11-tests.jpg", {{20, 2088}}},
    {"edge/30-type_error.jpg", {{2, 3310}, {3314, 4150}}},
    {"edge/32-lens_data.jpeg", {{20, 12680}, {12702, 3645}}},
    {"edge/33-type_error.jpg", {{20, 5095}, {5124, 4545}}},
    {"edge/45-gps_ifd.jpg", {{2, 6012}}},
    {"edge/67-0_length_string.jpg", {{20, 472}, {494, 2415}}},
    {"exif-org/canon-ixus.jpg", {{2, 7166}}},
    {"exif-org/fujifilm-dx10.jpg", {{2, 11138}}},
    {"exif-org/fujifilm-finepix40i.jpg", {{2, 9773}}},
    {"exif-org/fujifilm-mx1700.jpg", {{2, 5218}}},
    {"exif-org/kodak-dc210.jpg", {{2, 21674}}},
    {"exif-org/kodak-dc240.jpg", {{2, 8422}}},
    {"exif-org/nikon-e950.jpg", {{20, 7237}}},
    {"exif-org/olympus-c960.jpg", {{2, 7165}}},
    {"exif-org/olympus-d320l.jpg", {}},
    {"exif-org/ricoh-rdc5300.jpg", {{2, 6115}}},
    {"exif-org/sanyo-vpcg250.jpg", {{2, 4487}}},
    {"exif-org/sanyo-vpcsx550.jpg", {{2, 14312}}},
    {"exif-org/sony-cybershot.jpg", {{2, 3765}}},
    {"exif-org/sony-d700.jpg", {{2, 15058}}},
    {"exif-org/sony-powershota5.jpg", {}},
    {"gps/DSCN0010.jpg", {{2, 11258}, {11900, 4031}}},
    {"gps/DSCN0021.jpg", {{2, 10863}, {11505, 4031}}},
    {"gps/DSCN0040.jpg", {{2, 9715}, {10357, 4031}}},
    {"invalid/corrupted.jpg", {{2, 16382}}},
    {"invalid/image00971.jpg", {{20, 35698}}},
    {"invalid/image01137.jpg", {{20, 15092}}},
    {"invalid/image01713.jpg", {{20, 15817}}},
    {"invalid/image02206.jpg", {{20, 12826}}},
    {"xmp/BlueSquare.jpg", {{20, 2134}, {2156, 4813}}},
    {"xmp/no_exif.jpg", {{20, 26564}, {26586, 4926}}},
};

// Each file is loaded whole into memory and walked for APP1 only. The collected list is then
// compared with the table.
TEST(CorpusSegments, App1SegmentsStandWhereAnIndependentReaderPutsThem) {
  VORLANTH_NEEDS_CORPUS();
  for (const auto& file : kFiles) {
    TMemoryStream stream;
    stream.LoadFromFile(test::CorpusPath(file.path));
    std::vector<App1> found;
    for (const auto& segment : EnumerateJPEGSegments(stream, {JPEGMarker::APP1})) {
      // The parser exposes the data, not the length word, so the word is rebuilt as data size + 2.
      // For example, 2474 data bytes give 2476.
      found.push_back({segment->Offset(), static_cast<std::uint32_t>(segment->Data().Size() + 2)});
      // The total adds the two marker bytes and the two length bytes to the data: 2474 data bytes
      // make a total of 2478.
      EXPECT_EQ(segment->TotalSize(), segment->Data().Size() + 4);
    }
    // Whole lists are compared, so a missing, extra or reordered APP1 fails. The path names the
    // file in the failure.
    EXPECT_EQ(found, file.app1) << file.path;
  }
}

// Walks every JPEG found in the corpus directory rather than the table. A file that throws
// anything other than EReadError fails the test.
TEST(CorpusSegments, EveryFileWalksToItsEOIOrFailsWithAStreamError) {
  VORLANTH_NEEDS_CORPUS();
  // Every corpus file must be covered by the table above, and none may crash.
  std::size_t walked = 0;
  for (const auto& path : test::CorpusJpegFiles()) {
    TMemoryStream stream;
    stream.LoadFromFile(path.string());
    try {
      // The length counts from the SOI. It must cover more than the SOI's two bytes and may not
      // run past the end of the stream.
      const std::int64_t length = JPEGDataLength(stream);
      EXPECT_GT(length, 2) << path;
      EXPECT_LE(length, stream.Size()) << path;
    } catch (const EReadError&) {
      // a cut segment ends the walk with the stream's read error
    }
    // Counted whether the walk finished or stopped with a read error.
    ++walked;
  }
  // Only counts are compared, not paths.
  EXPECT_EQ(walked, std::size(kFiles)) << "a corpus file is missing from the table of APP1 positions";
}

}  // namespace
}  // namespace vorlanth
