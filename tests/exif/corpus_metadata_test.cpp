// Loading the metadata of the shared photographs, checked against the values
// that independent readers report (exiv2 -Pv for tag values, exiftool for
// byte order and the thumbnail's pixel size and length).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "metadata/exif/exif_data.h"
#include "platform/jpeg_image.h"
#include "tests/support/bytes.h"
#include "tests/support/needs_corpus.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;

// Expected size of the embedded thumbnail and the number of bytes it saves to; a row marks a file
// without a thumbnail by length 0, which is all the test checks for its presence, and its width
// and height are then left at 0.
struct Thumbnail {
  int width;
  int height;
  std::int64_t length;  // bytes up to its EOI; 0 for none
};

// One expected row per corpus JPEG, keyed by its path under the corpus root. An empty string
// stands for a tag the reader does not yield as text: absent, or, for make, model and the dates,
// not of ASCII type.
struct CorpusFile {
  const char* path;
  const char* byteOrder;  // "II" or "MM"; empty without Exif
  const char* make;       // ASCII values as they stand before their first NUL
  const char* model;
  const char* dateTime;
  const char* dateTimeOriginal;  // in the Exif sub-directory
  const char* fNumber;           // likewise, as numerator/denominator
  const char* gpsLatitude;       // three fractions
  Thumbnail thumbnail;
};

// Rows are compared one by one with what ReadJPEGMetadata loads, and their number must equal the
// number of JPEG files in the corpus. Trailing spaces, as in "FinePix E500   ", belong to the
// stored values, because only a NUL ends the compared text. Rows with an empty byte order are
// files in which no Exif block is found, and all their other fields are empty as well.
const CorpusFile kFiles[] = {
    {"cameras/Canon_40D.jpg",
     "II",
     "Canon",
     "Canon EOS 40D",
     "2008:07:31 10:38:11",
     "2008:05:30 15:56:01",
     "71/10",
     "",
     {68, 46, 1378}},
    {"cameras/Canon_40D_photoshop_import.jpg", "MM", "", "", "2008:07:31 10:05:49", "", "", "", {77, 59, 2022}},
    {"cameras/Canon_DIGITAL_IXUS_400.jpg",
     "II",
     "Canon",
     "Canon DIGITAL IXUS 400",
     "2008:07:31 17:15:01",
     "2004:08:27 13:52:55",
     "100/10",
     "",
     {75, 56, 1805}},
    {"cameras/Canon_PowerShot_S40.jpg",
     "II",
     "Canon",
     "Canon PowerShot S40",
     "2003:12:14 12:01:44",
     "2003:12:14 12:01:44",
     "49/10",
     "",
     {160, 120, 5448}},
    {"cameras/Fujifilm_FinePix6900ZOOM.jpg",
     "MM",
     "FUJIFILM",
     "FinePix6900ZOOM",
     "2008:07:31 17:17:56",
     "2001:02:19 06:40:05",
     "400/100",
     "",
     {75, 56, 1428}},
    {"cameras/Fujifilm_FinePix_E500.jpg",
     "MM",
     "FUJIFILM",
     "FinePix E500   ",
     "2008:07:31 16:49:10",
     "2006:08:17 09:24:48",
     "290/100",
     "",
     {0, 0, 0}},
    {"cameras/Kodak_CX7530.jpg",
     "II",
     "EASTMAN KODAK COMPANY",
     "KODAK CX7530 ZOOM DIGITAL CAMERA",
     "2008:07:31 10:39:26",
     "2005:08:13 09:47:23",
     "23/5",
     "0/1 22278/1000 0/1",
     {78, 60, 1918}},
    {"cameras/Konica_Minolta_DiMAGE_Z3.jpg",
     "MM",
     "KONICA MINOLTA ",
     "DiMAGE Z3",
     "2008:07:31 16:45:37",
     "2005:03:10 15:10:48",
     "28/10",
     "",
     {49, 70, 1234}},
    {"cameras/Nikon_COOLPIX_P1.jpg",
     "II",
     "NIKON",
     "COOLPIX P1",
     "2008:07:31 17:43:03",
     "2008:03:07 09:55:46",
     "60/10",
     "",
     {75, 56, 1639}},
    {"cameras/Nikon_D70.jpg",
     "II",
     "NIKON CORPORATION",
     "NIKON D70",
     "2008:07:31 10:03:44",
     "2008:03:15 09:52:01",
     "9/1",
     "",
     {66, 43, 1700}},
    {"cameras/Olympus_C8080WZ.jpg",
     "II",
     "OLYMPUS CORPORATION",
     "C8080WZ",
     "2008:07:31 13:03:47",
     "2006:10:22 15:44:29",
     "28/10",
     "",
     {72, 51, 1061}},
    {"cameras/PaintTool_sample.jpg", "II", "", "", "", "", "", "", {77, 88, 2251}},
    {"cameras/Panasonic_DMC-FZ30.jpg",
     "II",
     "Panasonic",
     "DMC-FZ30",
     "2008:07:31 16:39:24",
     "2008:07:16 11:33:20",
     "32/10",
     "",
     {75, 56, 1607}},
    {"cameras/Pentax_K10D.jpg",
     "II",
     "PENTAX Corporation ",
     "PENTAX K10D        ",
     "2008:07:31 15:56:49",
     "2008:05:04 16:47:24",
     "110/10",
     "",
     {72, 51, 1349}},
    {"cameras/Reconyx_HC500_Hyperfire.jpg", "II", "", "", "", "", "", "", {0, 0, 0}},
    {"cameras/Ricoh_Caplio_RR330.jpg",
     "II",
     "Caplio ",
     "RR330      ",
     "2008:07:31 17:36:21",
     "2004:08:31 19:52:58",
     "288/100",
     "",
     {75, 56, 1307}},
    {"cameras/Samsung_Digimax_i50_MP3.jpg",
     "II",
     "Samsung Techwin",
     "<Digimax i50 MP3, Samsung #1 MP3>",
     "2008:07:31 19:03:37",
     "2006:08:15 17:50:57",
     "35/10",
     "",
     {75, 56, 1418}},
    {"cameras/Sony_HDR-HC3.jpg",
     "II",
     "SONY",
     "HDR-HC3",
     "2008:07:31 17:20:21",
     "2007:06:15 04:42:32",
     "400/100",
     "",
     {64, 40, 1232}},
    {"cameras/WWL_(Polaroid)_ION230.jpg",
     "II",
     "WWL     ",
     "ION230",
     "2008:07:31 17:32:06",
     "2026:11:24 14:41:16",
     "28/10",
     "",
     {56, 75, 1435}},
    {"cameras/long_description.jpg", "MM", "", "", "2008:07:31 10:50:00", "", "", "", {73, 53, 1322}},
    {"edge/11-tests.jpg",
     "II",
     "Canon",
     "Canon DIGITAL IXUS 40",
     "2007:09:03 16:03:45",
     "2007:09:03 16:03:45",
     "28/10",
     "",
     {0, 0, 0}},
    {"edge/30-type_error.jpg", "II", "", "", "2013:07:07 17:20:59", "", "", "", {160, 99, 2857}},
    {"edge/32-lens_data.jpeg",
     "MM",
     "NIKON CORPORATION",
     "NIKON D300",
     "2014:11:19 18:08:04",
     "2012:07:14 16:30:12",
     "56/10",
     "",
     {133, 88, 3538}},
    {"edge/33-type_error.jpg",
     "II",
     "Canon",
     "Canon PowerShot G9",
     "2011:08:25 15:09:41",
     "2008:05:25 19:31:26",
     "50/10",
     "",
     {196, 122, 3881}},
    {"edge/45-gps_ifd.jpg",
     "II",
     "Polyphony Digital Inc.",
     "Gran Turismo 5",
     "2012:06:23 08:24:05",
     "2012:06:23 06:55:49",
     "450/10",
     "",
     {160, 120, 5168}},
    {"edge/67-0_length_string.jpg",
     "MM",
     "samsung",
     "SM-G930F",
     "2016:09:12 10:05:31",
     "",
     "",
     "51/1 1/1 3000/100",
     {0, 0, 0}},
    {"exif-org/canon-ixus.jpg",
     "II",
     "Canon",
     "Canon DIGITAL IXUS",
     "2001:06:09 15:17:32",
     "2001:06:09 15:17:32",
     "40/10",
     "",
     {160, 120, 5342}},
    {"exif-org/fujifilm-dx10.jpg",
     "II",
     "FUJIFILM",
     "DX-10",
     "2001:04:12 20:33:14",
     "2001:04:12 20:33:14",
     "42/10",
     "",
     {160, 120, 10274}},
    {"exif-org/fujifilm-finepix40i.jpg",
     "MM",
     "FUJIFILM",
     "FinePix40i",
     "2000:08:04 18:22:57",
     "2000:08:04 18:22:57",
     "280/100",
     "",
     {160, 120, 8691}},
    {"exif-org/fujifilm-mx1700.jpg",
     "II",
     "FUJIFILM",
     "MX-1700ZOOM",
     "2000:09:02 14:30:10",
     "2000:09:02 14:30:10",
     "70/10",
     "",
     {160, 120, 4354}},
    {"exif-org/kodak-dc210.jpg",
     "MM",
     "Eastman Kodak Company",
     "DC210 Zoom (V05.00)",
     "",
     "2000:10:26 16:46:51",
     "40/10",
     "",
     {0, 0, 0}},
    {"exif-org/kodak-dc240.jpg",
     "MM",
     "EASTMAN KODAK COMPANY",
     "KODAK DC240 ZOOM DIGITAL CAMERA",
     "",
     "1999:05:25 21:00:09",
     "4/1",
     "",
     {160, 120, 6934}},
    {"exif-org/nikon-e950.jpg",
     "II",
     "NIKON",
     "E950",
     "2001:04:06 11:51:40",
     "2001:04:06 11:51:40",
     "55/10",
     "",
     {160, 120, 4662}},
    {"exif-org/olympus-c960.jpg",
     "II",
     "OLYMPUS OPTICAL CO.,LTD",
     "C960Z,D460Z",
     "2000:11:08 20:14:38",
     "2000:11:07 10:41:43",
     "80/10",
     "",
     {160, 120, 5145}},
    {"exif-org/olympus-d320l.jpg", "", "", "", "", "", "", "", {0, 0, 0}},  // its thumbnail is a JFIF extension
    {"exif-org/ricoh-rdc5300.jpg",
     "MM",
     "RICOH      ",
     "RDC-5300       ",
     "",
     "2000:05:31 21:50:40",
     "",
     "",
     {160, 120, 5046}},
    {"exif-org/sanyo-vpcg250.jpg",
     "II",
     "SANYO Electric Co.,Ltd.",
     "SR6 ",
     "1998:01:01 00:00:00",
     "1998:01:01 00:00:00",
     "80/10",
     "",
     {80, 60, 3602}},
    {"exif-org/sanyo-vpcsx550.jpg",
     "II",
     "SANYO Electric Co.,Ltd.",
     "SX113 ",
     "2000:11:18 21:14:19",
     "2000:11:18 21:14:19",
     "24/10",
     "",
     {160, 120, 13234}},
    {"exif-org/sony-cybershot.jpg",
     "II",
     "SONY",
     "CYBERSHOT",
     "2000:09:30 10:59:45",
     "2000:09:30 10:59:45",
     "40/10",
     "",
     {160, 120, 2959}},
    {"exif-org/sony-d700.jpg",
     "MM",
     "SONY",
     "DSC-D700",
     "1998:12:01 14:22:36",
     "1998:12:01 14:22:36",
     "",
     "",
     {0, 0, 0}},
    {"exif-org/sony-powershota5.jpg", "", "", "", "", "", "", "", {0, 0, 0}},  // its thumbnail is a JFIF extension
    {"gps/DSCN0010.jpg",
     "II",
     "NIKON",
     "COOLPIX P6000",
     "2008:11:01 21:15:07",
     "2008:10:22 16:28:39",
     "59/10",
     "43/1 28/1 281400000/100000000",
     {160, 120, 6702}},
    {"gps/DSCN0021.jpg",
     "II",
     "NIKON",
     "COOLPIX P6000",
     "2008:11:01 21:15:08",
     "2008:10:22 16:38:20",
     "47/10",
     "43/1 28/1 149399999/100000000",
     {160, 120, 6307}},
    {"gps/DSCN0040.jpg",
     "II",
     "NIKON",
     "COOLPIX P6000",
     "2008:11:01 21:15:11",
     "2008:10:22 16:55:37",
     "41/10",
     "43/1 27/1 576419999/10000000",
     {160, 120, 5159}},
    {"invalid/corrupted.jpg",
     "II",
     "OLYMPUS IMAGING CORP.  ",
     "u1020,S1020     ",
     "2015:09:08 11:02:17",
     "2015:09:08 11:02:17",
     "35/10",
     "",
     {160, 120, 5309}},
    {"invalid/image00971.jpg", "", "", "", "", "", "", "", {0, 0, 0}},
    {"invalid/image01137.jpg", "", "", "", "", "", "", "", {0, 0, 0}},
    {"invalid/image01713.jpg", "", "", "", "", "", "", "", {0, 0, 0}},
    {"invalid/image02206.jpg", "", "", "", "", "", "", "", {0, 0, 0}},
    {"xmp/BlueSquare.jpg", "MM", "", "", "2005:09:07 15:09:51", "", "", "", {160, 96, 1725}},
    {"xmp/no_exif.jpg", "MM", "", "", "2014:09:22 10:56:35", "", "", "", {0, 0, 0}},
};

// Returns the ASCII value of tag id in section, or an empty string when the tag is missing or has
// any other data type, so both cases compare alike against the table.
std::string AsciiText(const TExifSection& section, std::uint16_t id) {
  const TExifTag* tag = section.Find(id);
  if (tag == nullptr || tag->DataType() != TExifDataType::dtAscii) return {};
  const auto bytes = tag->Data();
  std::string text(bytes.begin(), bytes.end());
  // Cuts at the first NUL, so Canon followed by a NUL gives "Canon"; a value with no NUL stays
  // whole, because find returns npos and substr then keeps everything.
  return text.substr(0, text.find('\0'));
}

// Renders every element of tag id as numerator/denominator joined by single spaces, as stored and
// never reduced, so three elements give a text such as "0/1 22278/1000 0/1"; a missing tag, or one
// with no elements, gives an empty string.
std::string FractionsText(const TExifSection& section, std::uint16_t id) {
  const TExifTag* tag = section.Find(id);
  if (tag == nullptr) return {};
  std::string text;
  for (int i = 0; i < tag->ElementCount(); ++i) {
    const TRationalValue value = section.GetFractionValue(id, i);
    // The separator goes before every element but the first, so no space leads or trails.
    if (!text.empty()) text += ' ';
    text += std::to_string(value.Numerator) + "/" + std::to_string(value.Denominator);
  }
  return text;
}

// Loads each row's file into memory and reads its JPEG metadata into a fresh container while
// counting change notifications. It then checks the byte order, the text and fraction tags, and
// the thumbnail against the row.
TEST(CorpusMetadata, ValuesMatchWhatIndependentReadersShow) {
  VORLANTH_NEEDS_CORPUS();
  for (const CorpusFile& file : kFiles) {
    TMemoryStream stream;
    // The whole file is loaded into the memory stream before ReadJPEGMetadata scans it.
    stream.LoadFromFile(test::CorpusPath(file.path));
    TExifData data;
    int changes = 0;
    // Every change notification is counted; a pure read must raise none, as checked at the end.
    data.SetOnChange([&](TObject*) { ++changes; });
    const bool found = data.ReadJPEGMetadata(stream);
    // Placed after the read, the trace names the file in every expectation that follows.
    SCOPED_TRACE(file.path);

    // found must be true exactly when the row gives a byte order; *file.byteOrder != 0 is the test
    // for a non-empty string.
    EXPECT_EQ(found, *file.byteOrder != 0);
    if (found) {
      // Only big-endian prints as MM; every other order reads as II.
      EXPECT_EQ(data.ByteOrder() == TTiffByteOrder::boBigEndian ? "MM" : "II", std::string(file.byteOrder));
    }
    // The tag checks run even when nothing was found, and every section must then yield empty
    // text, as the row does.
    EXPECT_EQ(AsciiText(data.Sections(ikPrimary), 0x010F), file.make);
    EXPECT_EQ(AsciiText(data.Sections(ikPrimary), 0x0110), file.model);
    EXPECT_EQ(AsciiText(data.Sections(ikPrimary), 0x0132), file.dateTime);
    // The original date and the f-number come from the Exif sub-directory and the latitude from
    // the GPS section, each compared with its row field.
    EXPECT_EQ(AsciiText(data.Sections(ikExif), 0x9003), file.dateTimeOriginal);
    EXPECT_EQ(FractionsText(data.Sections(ikExif), 0x829D), file.fNumber);
    EXPECT_EQ(FractionsText(data.Sections(ikGps), 0x0002), file.gpsLatitude);

    // ExistingThumbnail reports a thumbnail already held by the container; Thumbnail() is reached
    // only after it returned non-null.
    const TJPEGImage* thumbnail = data.ExistingThumbnail();
    EXPECT_EQ(thumbnail != nullptr, file.thumbnail.length != 0);
    if (thumbnail != nullptr) {
      EXPECT_EQ(thumbnail->Width(), file.thumbnail.width);
      EXPECT_EQ(thumbnail->Height(), file.thumbnail.height);
      TMemoryStream bytes;
      data.Thumbnail().SaveToStream(bytes);
      // The saved byte count must equal the row's length, which counts bytes up to the thumbnail's
      // EOI.
      EXPECT_EQ(bytes.Size(), file.thumbnail.length);
      // Neither reading nor saving may mark the thumbnail as modified.
      EXPECT_FALSE(thumbnail->Modified());
    }
    // A successful read raises no notification and leaves the container unmodified, so loading
    // counts as no edit.
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(data.Modified());
  }
}

// Guards the table against drift: the number of corpus JPEG files must equal the number of rows,
// so a file added to the corpus without a row fails here.
TEST(CorpusMetadata, EveryFileIsInTheTable) {
  VORLANTH_NEEDS_CORPUS();
  EXPECT_EQ(test::CorpusJpegFiles().size(), std::size(kFiles)) << "a corpus file is missing from the table";
}

}  // namespace
}  // namespace vorlanth
