// The findings of APP13 Photoshop image resources and the IPTC records in them.
#include <gtest/gtest.h>

#include "tests/support/exif_block.h"
#include "tests/support/leak_findings.h"
#include "tests/support/metadata_segments.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TLeakClass;

// Builds the datasets of one IPTC resource. By the expected findings, datasets 1:90 and 2:0 give
// no finding, the two 2:25 keywords merge into one value, 2:202 is reported by its byte count, and
// the unknown 2:222 is named by its record and number.
Bytes PersonalIPTC() {
  return Concat({IPTCDataSet(1, 90, "\x1B%G"), IPTCDataSet(2, 0, "\0\4"sv), IPTCDataSet(2, 80, "Jane Roe"),
                 IPTCDataSet(2, 90, "Lyon"), IPTCDataSet(2, 25, "beach"), IPTCDataSet(2, 25, "family"),
                 IPTCDataSet(2, 120, "At the sea"), IPTCDataSet(2, 55, "20200102"), IPTCDataSet(2, 202, "\xFF\xD8"),
                 IPTCDataSet(2, 222, "own")});
}

TEST(LeakScanPhotoshop, IPTCDatasetsAndThumbnailsAreClassed) {
  // Only resources 0x0404 and 0x040C give findings; the one with ID 0x03ED and 16 zero bytes gives
  // none.
  const TLeakReport report = ScanBytes(
      JPEGWith({PhotoshopSegment({PhotoshopResource(0x03ED, Bytes(16, 0)), PhotoshopResource(0x0404, PersonalIPTC()),
                                  PhotoshopResource(0x040C, Bytes(101, 0x55))})}));
  // IPTC findings come in dataset order and before the thumbnail's, so findings follow resource
  // order and, within a resource, dataset order.
  EXPECT_EQ(report.Findings, (std::vector<TLeakFinding>{
                                 {lcPerson, "IPTC", "By-line", "Jane Roe"},
                                 {lcLocation, "IPTC", "City", "Lyon"},
                                 {lcText, "IPTC", "Keywords", "beach; family"},
                                 {lcText, "IPTC", "Caption-Abstract", "At the sea"},
                                 {lcTime, "IPTC", "DateCreated", "20200102"},
                                 {lcPicture, "IPTC", "ObjectPreviewData", "2 bytes"},
                                 {lcText, "IPTC", "IPTC 2:222", "own"},
                                 {lcPicture, "Photoshop", "PhotoshopThumbnail", "101 bytes"},
                             }));
  // The APP13 segment is listed with the kind "Photoshop", not IPTC.
  EXPECT_EQ(report.Segments[0].Kind, "Photoshop");
}

TEST(LeakScanPhotoshop, AnExtendedDatasetLengthIsRead) {
  // After the tag marker, record 2 and dataset 116, the length byte 0x80 | 4 has its top bit set.
  // Its low bits say the real length is in the next four bytes, so BigEndian32(4) gives a
  // four-byte value.
  const Bytes dataSet = Concat({MakeBytes({0x1C, 2, 116, 0x80, 0x04}), BigEndian32(4), BytesOf("Jane")});
  EXPECT_EQ(ScanBytes(JPEGWith({PhotoshopSegment({PhotoshopResource(0x0404, dataSet)})})).Findings,
            (std::vector<TLeakFinding>{{lcPerson, "IPTC", "CopyrightNotice", "Jane"}}));
}

TEST(LeakScanPhotoshop, ExifAndXMPResourcesAreScannedToo) {
  // A little-endian TIFF whose directory at offset 8 holds only tag 0x013B as four ASCII bytes,
  // which the expected findings name Artist.
  TTiffBuilder tiff(TTiffByteOrder::boLittleEndian);
  tiff.Directory(8, {Inline(0x013B, TExifDataType::dtAscii, 4, BytesOf("Ann\0"sv))});
  const std::string packet =
      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
      "xmlns:dc='http://purl.org/dc/elements/1.1/' dc:creator='Bob'/></rdf:RDF>";
  // Findings from the Exif resource 0x0422 and the XMP resource 0x0424 both go under the segment
  // name "Photoshop", in resource order.
  EXPECT_EQ(ScanBytes(JPEGWith({PhotoshopSegment(
                          {PhotoshopResource(0x0422, tiff.Tiff()), PhotoshopResource(0x0424, BytesOf(packet))})}))
                .Findings,
            (std::vector<TLeakFinding>{{lcPerson, "Photoshop", "Artist", "Ann"},
                                       {lcPerson, "Photoshop", "dc:creator", "Bob"}}));
}

TEST(LeakScanPhotoshop, DamageKeepsWhatWasReadAndSaysSo) {
  const Bytes byLine = IPTCDataSet(2, 80, "Jane Roe");
  // A resource whose size runs past the segment, as when Photoshop data go on in a second segment.
  const Bytes cutResource = Concat({BytesOf("8BIM"), BigEndian16(0x0404), MakeBytes({0, 0}), BigEndian32(500), byLine});
  // Cases are compared through Found, whose entries carry only class, segment and name, so finding
  // values go unchecked here.
  struct Case {
    const char* what;
    Bytes segment;
    std::vector<TFound> expected;
  };
  // In each damaged case the By-line read before the damage is kept, and a text finding names the
  // damage. Zero bytes after the datasets or after the resources count as padding and add nothing.
  // A name length byte of 200 that runs past the segment is reported like a missing resource
  // signature.
  const Case cases[] = {
      {"resource cut off",
       SegmentBytes(0xED, Concat({BytesOf("Photoshop 3.0\0"sv), cutResource})),
       {{lcPerson, "IPTC", "By-line"}, {lcText, "Photoshop", "resource cut off"}}},
      {"dataset cut off",
       PhotoshopSegment({PhotoshopResource(0x0404, Bytes(byLine.begin(), byLine.end() - 2))}),
       {{lcPerson, "IPTC", "By-line"}, {lcText, "IPTC", "unreadable IPTC data"}}},
      {"not IPTC after a dataset",
       PhotoshopSegment({PhotoshopResource(0x0404, Concat({byLine, BytesOf("junk")}))}),
       {{lcPerson, "IPTC", "By-line"}, {lcText, "IPTC", "unreadable IPTC data"}}},
      {"zeros after the datasets",
       PhotoshopSegment({PhotoshopResource(0x0404, Concat({byLine, Bytes(4, 0)}))}),
       {{lcPerson, "IPTC", "By-line"}}},
      {"no resource signature",
       SegmentBytes(0xED, Concat({BytesOf("Photoshop 3.0\0"sv), BytesOf("XXXXjunk and more junk")})),
       {{lcText, "Photoshop", "unreadable image resources"}}},
      {"zeros after the resources",
       SegmentBytes(0xED, Concat({BytesOf("Photoshop 3.0\0"sv), PhotoshopResource(0x0404, byLine), Bytes(3, 0)})),
       {{lcPerson, "IPTC", "By-line"}}},
      {"a name that runs past the segment",
       SegmentBytes(0xED, Concat({BytesOf("Photoshop 3.0\0"sv), BytesOf("8BIM"), BigEndian16(0x0404), MakeBytes({200}),
                                  BytesOf("name and a little more")})),
       {{lcText, "Photoshop", "unreadable image resources"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Found(ScanBytes(JPEGWith({c.segment}))), c.expected);
  }
}

}  // namespace
}  // namespace vorlanth
