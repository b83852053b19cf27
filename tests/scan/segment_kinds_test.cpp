// Which segments are findings by their kind, and how the scan lists them.
#include <gtest/gtest.h>

#include "tests/support/leak_findings.h"
#include "tests/support/metadata_segments.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TLeakClass;

// Writes a four-byte big-endian character count, then each character as two bytes with a zero high
// byte, so "Hello" becomes 4 + 10 = 14 bytes.
Bytes Utf16BigEndian(std::string_view text) {
  Bytes bytes = BigEndian32(static_cast<std::uint32_t>(text.size()));
  for (char c : text) bytes = Concat({bytes, MakeBytes({0, c})});
  return bytes;
}

Bytes DuckySegment() {
  const Bytes comment = Utf16BigEndian("Hello"), copyright = Utf16BigEndian("Jane Roe");
  return SegmentBytes(0xEC, Concat({BytesOf("Ducky"), BigEndian16(1), BigEndian16(4), BigEndian32(60), BigEndian16(2),
                                    BigEndian16(static_cast<unsigned>(comment.size())), comment, BigEndian16(3),
                                    BigEndian16(static_cast<unsigned>(copyright.size())), copyright, BigEndian16(0)}));
}

// A vendor block the scan does not read, in every class a maker keeps in
// one, and its text.
std::vector<TLeakFinding> Unread(const std::string& segment, const std::string& text) {
  // The five findings cover every class except person and identifier. All share the segment and
  // this name; only the text finding's value varies.
  const std::string name = "vendor data not read";
  return {{lcLocation, segment, name, "may hold a position"},
          {lcDevice, segment, name, "may hold a serial number"},
          {lcTime, segment, name, "may hold a date"},
          {lcPicture, segment, name, "may hold a picture"},
          {lcText, segment, name, text}};
}

// Takes the first list by value and appends the second, so the caller's lists are left as they
// were.
std::vector<TLeakFinding> Joined(std::vector<TLeakFinding> first, const std::vector<TLeakFinding>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A comment gives its whole text plus any address and date found in it; the blank comment trims to
// nothing and gives none. For the FlashPix preview, "10 bytes" counts everything after the
// seven-byte header: 2 + 4 + 4. The APP15 block, being unread, reports its printable text and
// still gets its own e-mail finding after the five unread ones.
TEST(LeakScanSegments, EachKindIsClassedByWhatItHolds) {
  struct Case {
    const char* what;
    Bytes segment;
    std::vector<TLeakFinding> expected;
  };
  const Case cases[] = {
      {"a comment with an address and a date",
       CommentSegment("shot by jane@example.org on 2021:05:01 10:00:00"),
       {{lcText, "comment", "comment", "shot by jane@example.org on 2021:05:01 10:00:00"},
        {lcPerson, "comment", "e-mail address", "jane@example.org"},
        {lcTime, "comment", "date in text", "2021:05:01 10:00:00"}}},
      {"a blank comment", CommentSegment(" \0 "sv), {}},
      {"JFIF without thumbnail", JFIFSegment(0, 0), {}},
      {"JFIF with a thumbnail", JFIFSegment(2, 1), {{lcPicture, "JFIF", "JFIF thumbnail", "2x1 pixels"}}},
      {"JFXX",
       SegmentBytes(0xE0, Concat({BytesOf("JFXX\0\x10"sv), Bytes(9, 0xAA)})),
       {{lcPicture, "JFXX", "JFXX thumbnail", "9 bytes, JPEG"}}},
      {"an ICC profile", SegmentBytes(0xE2, Concat({BytesOf("ICC_PROFILE\0\1\1"sv), Bytes(40, 0x20)})), {}},
      {"Adobe", SegmentBytes(0xEE, BytesOf("Adobe\0\x64\0\0\0\0\1"sv)), {}},
      {"Ducky", DuckySegment(), {{lcText, "Ducky", "Comment", "Hello"}, {lcPerson, "Ducky", "Copyright", "Jane Roe"}}},
      {"FlashPix contents",
       SegmentBytes(0xE2, Concat({BytesOf("FPXR\0\0\1"sv), BigEndian16(1), BigEndian32(16), MakeBytes({0}),
                                  BytesOf("/\0A\0u\0d\0i\0o\0\0\0"sv)})),
       {{lcText, "FPXR", "FlashPix contents list", "/Audio"}}},
      {"a FlashPix preview",
       SegmentBytes(0xE2, Concat({BytesOf("FPXR\0\0\2"sv), BigEndian16(1), BigEndian32(0),
                                  MakeBytes({0xFF, 0xD8, 0xFF, 0xE0})})),
       {{lcPicture, "FPXR", "FlashPix stream", "10 bytes with a JPEG picture"}}},
      {"old Olympus picture info",
       SegmentBytes(0xEC, BytesOf("OLYMPUS OPTICAL CO.,LTD.\0 713\r\n[picture info]\r\nTimeDate=909698819\r\n"
                                  "[camera info]\r\nSerial#=#0042\r\n"sv)),
       {{lcText, "APP12 PictureInfo", "picture info",
         "OLYMPUS OPTICAL CO.,LTD. |  713 | [picture info] | TimeDate=909698819"},
        {lcTime, "APP12 PictureInfo", "TimeDate", "909698819"},
        {lcDevice, "APP12 PictureInfo", "Serial#", "#0042"}}},
      {"a FLIR block", SegmentBytes(0xE1, Concat({BytesOf("FLIR\0\1\0\0"sv), Bytes(8, 0), BytesOf("FFF\0")})),
       Unread("APP1 FLIR", "11 bytes")},
      {"an APP15 block with an address", SegmentBytes(0xEF, BytesOf("\x01\x02owner: bob@example.com\0"sv)),
       Joined(Unread("APP15", "owner: bob@example.com"), {{lcPerson, "APP15", "e-mail address", "bob@example.com"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScanBytes(JPEGWith({c.segment})).Findings, c.expected);
  }
}

// Judging by the expected kinds, JPEGWith adds SOF0, SOS and EOI after the given segments. A
// segment of no known format is listed by its marker name and signature.
TEST(LeakScanSegments, EverySegmentIsListedInFileOrderWithItsKind) {
  const Bytes jfif = JFIFSegment(0, 0);
  const Bytes icc = SegmentBytes(0xE2, BytesOf("ICC_PROFILE\0\1\1"sv));
  const Bytes vendor = SegmentBytes(0xE3, BytesOf("Meta\0\0"sv));
  const Bytes file = JPEGWith({jfif, icc, vendor});
  const TLeakReport report = ScanBytes(file);
  std::vector<std::string> kinds;
  for (const TSegmentInfo& segment : report.Segments) kinds.push_back(segment.Kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"JFIF", "ICC profile", "APP3 Meta", "SOF0", "SOS", "EOI"}));
  // Offset counts from the file start, past the two-byte SOI and the JFIF segment. Size covers the
  // whole segment, including its marker.
  EXPECT_EQ(report.Segments[1], (TSegmentInfo{0xE2,
                                              static_cast<std::int64_t>(2 + jfif.size()),
                                              static_cast<std::int64_t>(icc.size()),
                                              "ICC profile",
                                              {},
                                              TSegmentKind::skICCProfile}));
  // EOI is listed as the file's last two bytes, with no fields beyond marker, offset, size and
  // kind.
  EXPECT_EQ(report.Segments.back(), (TSegmentInfo{0xD9, static_cast<std::int64_t>(file.size() - 2), 2, "EOI"}));
}

}  // namespace
}  // namespace vorlanth
