/*
 * Tests how a section writes and reads a date-time tag paired with a sub-second tag. The date goes
 * as "YYYY:MM:DD HH:MM:SS" text into the section called. The sub-second text goes into the Exif
 * section of the owning TExifData, so a section with no owner has no sub-seconds. A sub-second id
 * of 0 means no sub-second tag at all. A missing sub-second tag is created only when the
 * container's AlwaysWritePreciseTimes flag is on; an existing one is always rewritten.
 */
#include <gtest/gtest.h>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/section.h"
#include "tests/support/exif_values.h"

namespace vorlanth {
namespace {

constexpr std::uint16_t kDateTime = 0x0132;
constexpr std::uint16_t kDateTimeOriginal = 0x9003;
constexpr std::uint16_t kSubSecTime = 0x9290;
constexpr std::uint16_t kSubSecTimeOriginal = 0x9291;

class SectionDateTimeTest : public ::testing::Test {
 protected:
  TExifSection& Primary() { return data.Sections(TExifIfdKind::ikPrimary); }
  TExifSection& Exif() { return data.Sections(TExifIfdKind::ikExif); }

  TExifData data;
  // moment carries 5 milliseconds, so its sub-second text is "005".
  const TDateTime moment = EncodeDateTime({2009, 11, 15, 13, 5, 9, 5});
};

// The existing "9" is replaced by "005", three digits plus the terminator, hence 4 elements.
// Reading with sub-second id 0 drops the 5 ms.
TEST_F(SectionDateTimeTest, WritesDateTextAndSubSecondsAndReadsThemBack) {
  Exif().SetStringValue(kSubSecTime, "9");
  Primary().SetDateTimeValue(kDateTime, kSubSecTime, moment);
  EXPECT_EQ(Primary().GetStringValue(kDateTime), "2009:11:15 13:05:09");
  EXPECT_EQ(Exif().GetStringValue(kSubSecTime), "005");
  EXPECT_EQ(Exif().Find(kSubSecTime)->ElementCount(), 4);
  EXPECT_EQ(Primary().GetDateTimeValue(kDateTime, kSubSecTime), moment);
  EXPECT_EQ(Primary().GetDateTimeValue(kDateTime, 0), EncodeDateTime({2009, 11, 15, 13, 5, 9, 0}));
}

TEST_F(SectionDateTimeTest, SubSecondTagIsCreatedOnlyForPreciseTimes) {
  Primary().SetDateTimeValue(kDateTime, kSubSecTime, moment);
  EXPECT_EQ(Exif().Find(kSubSecTime), nullptr);
  data.SetAlwaysWritePreciseTimes(true);
  Exif().SetDateTimeValue(kDateTimeOriginal, kSubSecTimeOriginal, moment);
  EXPECT_EQ(Exif().GetStringValue(kSubSecTimeOriginal), "005");
  // Sub-second id 0 writes only the date. Exif therefore still holds just DateTimeOriginal and
  // SubSecTimeOriginal: 2 tags.
  Primary().SetDateTimeValue(kDateTime, 0, moment);
  EXPECT_EQ(Exif().Count(), 2);
}

// An existing sub-second tag of another type is retyped to dtAscii and rewritten, not left as it
// was.
TEST_F(SectionDateTimeTest, SubSecondTagOfAnotherTypeBecomesAscii) {
  Exif().SetWordValue(kSubSecTime, 0, 12);
  Primary().SetDateTimeValue(kDateTime, kSubSecTime, moment);
  EXPECT_EQ(Exif().Find(kSubSecTime)->DataType(), TExifDataType::dtAscii);
  EXPECT_EQ(Exif().GetStringValue(kSubSecTime), "005");
}

// A zero date removes both the date tag and its sub-second tag. With precise times on, a zero date
// still creates nothing.
TEST_F(SectionDateTimeTest, ZeroRemovesDateAndSubSecondTags) {
  Exif().SetStringValue(kSubSecTime, "5");
  Primary().SetDateTimeValue(kDateTime, kSubSecTime, moment);
  Primary().SetDateTimeValue(kDateTime, kSubSecTime, 0);
  EXPECT_EQ(Primary().Count(), 0);
  EXPECT_EQ(Exif().Count(), 0);
  data.SetAlwaysWritePreciseTimes(true);
  Primary().SetDateTimeValue(kDateTime, kSubSecTime, 0);
  EXPECT_TRUE(data.IsEmpty());
}

TEST_F(SectionDateTimeTest, SubSecondDigitsContinueTheSecond) {
  struct Case {
    std::string digits;
    int milliseconds;
  };
  // The cases fit this rule: pad or cut the digits to three characters, then read that as a
  // millisecond count. For example, "5" gives "500", "123456" gives "123", " 5" gives " 50" (50)
  // and "-5" gives "-50". "5 " gives "5 0", which is unreadable, so it adds 0 ms, as "x" does.
  const Case cases[] = {{"5", 500}, {"05", 50}, {"005", 5}, {"123456", 123}, {"", 0},
                        {"x", 0},   {" 5", 50}, {"5 ", 0},  {"-5", -50},     {"$F", 240}};  // "$F0" is hexadecimal
  Primary().SetStringValue(kDateTime, "2009:11:15 13:05:09");
  const TDateTime whole = EncodeDateTime({2009, 11, 15, 13, 5, 9, 0});
  for (const auto& c : cases) {
    Exif().Remove(kSubSecTime);
    Exif().Add(kSubSecTime, TExifDataType::dtAscii, 0).SetAsString(c.digits);
    EXPECT_EQ(Primary().GetDateTimeValue(kDateTime, kSubSecTime), IncMilliSecond(whole, c.milliseconds)) << c.digits;
  }
  Exif().Remove(kSubSecTime);
  Exif().SetWordValue(kSubSecTime, 0, 5);  // not text: ignored
  EXPECT_EQ(Primary().GetDateTimeValue(kDateTime, kSubSecTime), whole);
}

// A blank text, an impossible month, non-date text and a date tag of a non-text type each return
// the caller's default.
TEST_F(SectionDateTimeTest, UnreadableDateGivesTheDefault) {
  for (const char* text : {"                   ", "2009:13:01 00:00:00", "garbage"}) {
    Primary().SetStringValue(kDateTime, text);
    EXPECT_EQ(Primary().GetDateTimeValue(kDateTime, kSubSecTime, 42.5), 42.5) << text;
  }
  Primary().SetWordValue(kDateTimeOriginal, 0, 1);
  EXPECT_EQ(Primary().GetDateTimeValue(kDateTimeOriginal, 0, 7), 7);
}

// Interleaved writes to the two date pairs must not leak milliseconds between their sub-second
// tags.
TEST_F(SectionDateTimeTest, SettingSeveralTagsInARowGivesEachItsOwnValue) {
  data.SetAlwaysWritePreciseTimes(true);
  const TDateTime later = EncodeDateTime({2009, 11, 15, 13, 5, 9, 500});
  Primary().SetDateTimeValue(kDateTime, kSubSecTime, moment);
  Exif().SetDateTimeValue(kDateTimeOriginal, kSubSecTimeOriginal, later);
  Primary().SetDateTimeValue(kDateTime, kSubSecTime, moment);
  EXPECT_EQ(Exif().GetStringValue(kSubSecTime), "005");
  EXPECT_EQ(Exif().GetStringValue(kSubSecTimeOriginal), "500");
  EXPECT_EQ(Primary().GetDateTimeValue(kDateTime, kSubSecTime), moment);
  EXPECT_EQ(Exif().GetDateTimeValue(kDateTimeOriginal, kSubSecTimeOriginal), later);
}

// With a null owner, the sub-second tag is neither rewritten nor read. "5" stays, and the date
// reads back with 0 ms.
TEST(SectionDateTime, SectionWithoutOwnerHasNoSubSeconds) {
  TExtendableExifSection section(nullptr, TExifIfdKind::ikExif);
  section.SetStringValue(kSubSecTime, "5");
  section.SetDateTimeValue(kDateTime, kSubSecTime, EncodeDateTime({2009, 11, 15, 13, 5, 9, 5}));
  EXPECT_EQ(section.GetStringValue(kSubSecTime), "5");
  EXPECT_EQ(section.GetDateTimeValue(kDateTime, kSubSecTime), EncodeDateTime({2009, 11, 15, 13, 5, 9, 0}));
}

}  // namespace
}  // namespace vorlanth
