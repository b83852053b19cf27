// The one-line summary of a report, and the check that fails a cleaned
// file in which the scan still finds anything: the command line's --all
// names the file in front of the check's message.
#include "metadata/scan/leak_summary.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "platform/memory_stream.h"
#include "tests/support/metadata_segments.h"

namespace vorlanth {
namespace {

using namespace test;

TEST(LeakSummary, ClassesInTheirOrderEachWithItsSegments) {
  TLeakReport report;
  EXPECT_EQ(LeakSummary(report), "");
  report.Findings = {{TLeakClass::lcText, "comment", "comment", "hi"},
                     {TLeakClass::lcLocation, "XMP", "exif:GPSLatitude", "1"},
                     {TLeakClass::lcLocation, "MPF image 2 Exif", "GPSLatitude", "1"},
                     {TLeakClass::lcLocation, "XMP", "exif:GPSLongitude", "2"}};
  EXPECT_EQ(LeakSummary(report), "location (XMP, MPF image 2 Exif), text (comment)");
}

TEST(LeakSummary, ACleanedFileThatStillHoldsAnythingFails) {
  const std::pair<Bytes, const char*> cases[] = {
      {JPEGWith({}), nullptr},
      {JPEGWith({JFIFSegment(0, 0)}), nullptr},
      {JPEGWith({CommentSegment("hello")}), "the cleaned file still holds: text (comment)"},
      // A file that does not end at its picture's EOI is read to its end.
      {JPEGWith({}, BytesOf("owner Jane Roe")), "the cleaned file still holds: text (trailer)"},
      {JPEGWith({JFIFSegment(2, 1)}), "the cleaned file still holds: picture (JFIF)"},
  };
  for (const auto& [file, message] : cases) {
    TReadOnlyMemoryStream stream(file);
    if (message == nullptr) {
      EXPECT_NO_THROW(CheckCleanedFileHoldsNothing(stream));
      continue;
    }
    try {
      CheckCleanedFileHoldsNothing(stream);
      ADD_FAILURE() << "passed: " << message;
    } catch (const EPictureStructureError& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
}

}  // namespace
}  // namespace vorlanth
