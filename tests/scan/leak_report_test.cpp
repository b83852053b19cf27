/*
 * Checks TLeakReport's summary queries on hand-built findings, and the fixed name of every leak
 * class. An empty report is clean and has no classes. Classes lists each class once, in the order
 * of the class list rather than of the findings. SegmentsWith gives each segment once, in the
 * order it first holds that class.
 */
#include "metadata/scan/leak_report.h"

#include <gtest/gtest.h>

namespace vorlanth {
namespace {

TEST(LeakReport, ClassesAndTheirSegmentsInOrder) {
  TLeakReport report;
  EXPECT_TRUE(report.Clean());
  EXPECT_TRUE(report.Classes().empty());
  report.Findings = {{TLeakClass::lcText, "comment", "comment", "hi"},
                     {TLeakClass::lcLocation, "XMP", "exif:GPSLatitude", "1"},
                     {TLeakClass::lcLocation, "Exif", "GPSLatitude", "1"},
                     {TLeakClass::lcLocation, "XMP", "exif:GPSLongitude", "2"}};
  EXPECT_FALSE(report.Clean());
  // Text is the first finding yet comes last here.
  EXPECT_EQ(report.Classes(), (std::vector<TLeakClass>{TLeakClass::lcLocation, TLeakClass::lcText}));
  EXPECT_EQ(report.SegmentsWith(TLeakClass::lcLocation), (std::vector<std::string>{"XMP", "Exif"}));
  EXPECT_TRUE(report.SegmentsWith(TLeakClass::lcPerson).empty());
  EXPECT_TRUE(report.Has(TLeakClass::lcText));
  EXPECT_FALSE(report.Has(TLeakClass::lcTime));
}

TEST(LeakReport, EveryClassHasItsOwnName) {
  std::vector<std::string_view> names;
  for (TLeakClass leakClass : AllLeakClasses) names.push_back(LeakClassName(leakClass));
  // Names come out in AllLeakClasses' order.
  EXPECT_EQ(names,
            (std::vector<std::string_view>{"location", "person", "device", "time", "identifier", "picture", "text"}));
}

}  // namespace
}  // namespace vorlanth
