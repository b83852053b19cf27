/*
 * Tests the GPS date-time property, which joins the ASCII date stamp (tag 29) and the
 * three-rational time stamp (tag 7) in the GPS section. The read tests cover partial, malformed
 * and out-of-range stamps, falling back to the picture's own day when the date stamp is unusable,
 * and a date before the zero point of TDateTime. The write tests check that whole seconds go into
 * both tags under one change notification and that the full date and time, milliseconds included,
 * is mirrored to XMP. In a sealed container a write that fails partway must still report its
 * change and close its update bracket.
 */
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "tests/support/exif_values.h"
#include "tests/support/sealed_exif_data.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TExifDataType;
using test::DataOf;
using test::HostBytes;

constexpr std::uint16_t kTimeStamp = 7;
constexpr std::uint16_t kDateStamp = 29;

const TDateTime kDay = EncodeDate(2009, 11, 15);
const TDateTime kTime = EncodeTime(13, 5, 30, 0);

TEST(GPSDateTimeUTC, JoinsTheDateStampAndTheTimeStamp) {
  struct Case {
    const char* label;
    std::optional<std::string> dateStamp;
    std::vector<std::uint32_t> timeStamp;  // numerator, denominator pairs
    TDateTime expected;
  };
  // Hours, minutes and seconds are numerator/denominator pairs, so 3050/100 is 30.5 s, yet the
  // expected value is 13:05:30 and the half second is dropped. A zero denominator, fewer than
  // three pairs, hour 24, second 60 or a huge numerator make the time unusable, which keeps the
  // day alone; a bad or nine-character date gives 0.
  const Case cases[] = {
      {"both", "2009:11:15", {13, 1, 5, 1, 3050, 100}, kDay + kTime},
      {"separators not examined", "2009-11-15", {13, 1, 5, 1, 3050, 100}, kDay + kTime},
      {"date only", "2009:11:15", {}, kDay},
      {"zero denominator", "2009:11:15", {13, 1, 5, 0, 30, 1}, kDay},
      {"two fractions only", "2009:11:15", {13, 1, 5, 1}, kDay},
      {"hour 24", "2009:11:15", {24, 1, 0, 1, 0, 1}, kDay},
      {"second 60", "2009:11:15", {23, 1, 59, 1, 60, 1}, kDay},
      {"numerators read unsigned", "2009:11:15", {0xFFFFFFFF, 1, 0, 1, 0, 1}, kDay},
      {"last moment of the day", "2009:11:15", {23, 1, 59, 1, 59, 1}, kDay + EncodeTime(23, 59, 59, 0)},
      {"invalid date", "2009:02:30", {}, 0},
      {"nine characters", "2009:11:1", {}, 0},
      {"nothing", std::nullopt, {}, 0},
  };
  for (const auto& c : cases) {
    TExifData data;
    if (c.dateStamp) data.Sections(ikGps).SetStringValue(kDateStamp, *c.dateStamp);
    // Each pair becomes element i/2 of the time-stamp tag, so an empty vector leaves that tag
    // absent.
    for (std::size_t i = 0; i + 1 < c.timeStamp.size(); i += 2) {
      data.Sections(ikGps).SetRationalValue(kTimeStamp, static_cast<int>(i / 2), {c.timeStamp[i], c.timeStamp[i + 1]});
    }
    EXPECT_EQ(data.GPSDateTimeUTC(), c.expected) << c.label;
  }
}

// A time stamp without a usable date stamp takes the day the picture was
// taken: from DateTime, else from DateTimeOriginal, the time of day dropped.
TEST(GPSDateTimeUTC, TimeWithoutDateTakesTheDayOfThePicture) {
  // Both values carry a time of day, 20:00 and 21:00, which must not leak into the result.
  const TDateTime modified = EncodeDateTime({2010, 1, 2, 20, 0, 0, 0});
  const TDateTime original = EncodeDateTime({2008, 5, 6, 21, 0, 0, 0});
  struct Case {
    const char* label;
    std::string dateStamp;
    bool hasDateTime, hasOriginal;
    TDateTime expected;
  };
  // A nine-character or empty date stamp is unusable, so DateTime's day is used before
  // DateTimeOriginal's, and with neither the result is the bare time of day.
  const Case cases[] = {
      {"from DateTime", "2009:11:1", true, true, EncodeDate(2010, 1, 2) + kTime},
      {"from DateTimeOriginal", "", false, true, EncodeDate(2008, 5, 6) + kTime},
      {"from neither", "", false, false, kTime},
  };
  for (const auto& c : cases) {
    TExifData data;
    if (c.hasDateTime) data.SetDateTime(modified);
    if (c.hasOriginal) data.SetDateTimeOriginal(original);
    data.Sections(ikGps).SetStringValue(kDateStamp, c.dateStamp);
    for (int i = 0; i < 3; ++i) {
      const std::uint32_t parts[] = {13, 5, 30};
      data.Sections(ikGps).SetRationalValue(kTimeStamp, i, {parts[i], 1});
    }
    EXPECT_EQ(data.GPSDateTimeUTC(), c.expected) << c.label;
  }
}

TEST(GPSDateTimeUTC, TimeBeforeTheEpochCountsAwayFromIt) {
  TExifData data;
  data.Sections(ikGps).SetStringValue(kDateStamp, "1899:12:29");
  for (int i = 0; i < 3; ++i) data.Sections(ikGps).SetRationalValue(kTimeStamp, i, {i == 0 ? 6u : 0u, 1});
  // The date encodes as -1, and the six hours, a quarter of a day, count away from zero, so the
  // expected value is -1.25 rather than -0.75.
  EXPECT_EQ(data.GPSDateTimeUTC(), -1.25);
}

TEST(GPSDateTimeUTC, WriteStoresWholeSecondsInOneChange) {
  TExifData data;
  int changes = 0;
  data.SetOnChange([&](TObject*) { ++changes; });
  // The 750 ms are dropped, so the time stamp holds 30/1 seconds, and both tags are written under
  // a single change notification.
  data.SetGPSDateTimeUTC(kDay + EncodeTime(13, 5, 30, 750));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(data.GPSDateStamp(), "2009:11:15");
  const TExifTag* timeStamp = data.Sections(ikGps).Find(kTimeStamp);
  ASSERT_NE(timeStamp, nullptr);
  EXPECT_EQ(timeStamp->DataType(), dtRational);
  EXPECT_EQ(DataOf(*timeStamp), HostBytes<std::uint32_t>({13, 1, 5, 1, 30, 1}));
  EXPECT_EQ(data.GPSDateTimeUTC(), kDay + kTime);

  changes = 0;
  // Clearing with zero removes both tags, again with one notification.
  data.SetGPSDateTimeUTC(0);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(data.IsEmpty());
}

TEST(GPSDateTimeUTC, MirrorsTheWholeDateTimeAsTheTimeStamp) {
  const std::vector<TXMPMirror> target = {{TXMPSchemaKind::skExif, "GPSTimeStamp"}};
  test::ExpectMirrorUnderEveryPolicy({"GPSDateTimeUTC",
                                      [](TExifData& d) { d.SetGPSDateTimeUTC(kDay + EncodeTime(13, 5, 30, 750)); },
                                      target, "2009-11-15T13:05:30.750Z"});
  test::ExpectMirrorUnderEveryPolicy({"GPSDateTimeUTC cleared",
                                      [](TExifData& d) {
                                        d.SetGPSDateTimeUTC(kDay + kTime);
                                        d.SetGPSDateTimeUTC(0);
                                      },
                                      target, std::nullopt});
}

TEST(GPSDateTimeUTC, FailedWriteInAPlainContainerStillClosesItsBracket) {
  test::TSealedExifData data;
  // The date stamp is added before Seal(); afterwards the existing date can be changed, but adding
  // the missing time-stamp tag throws.
  data.Sections(ikGps).SetStringValue(kDateStamp, "2000:01:01");
  data.Seal();
  int changes = 0;
  data.SetOnChange([&](TObject*) { ++changes; });
  EXPECT_THROW(data.SetGPSDateTimeUTC(kDay + kTime), EIllegalEditOfExifData);
  EXPECT_EQ(data.GPSDateStamp(), "2009:11:15");  // written before the time stamp failed
  // The partial write still raises exactly one notification.
  EXPECT_EQ(changes, 1);
  data.SetModified(true);
  EXPECT_EQ(changes, 2);  // reported at once: no bracket left open
}

}  // namespace
}  // namespace vorlanth
