/*
 * Tests the two text properties of TExifData that combine several tags: Author reads XPAuthor and
 * falls back to Artist, and Comments reads XPComment and falls back to UserComment. UserComment is
 * decoded by its 8-byte character code prefix. Writes keep the ASCII Artist and the UserComment up
 * to date where they exist but never create them, drop them when they cannot hold the text, and
 * mirror the value into XMP under every update policy. Ascii and Wide build the exact bytes the
 * tags are expected to hold.
 */
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "tests/support/exif_values.h"
#include "tests/support/sealed_exif_data.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TExifDataType;
using enum TXMPSchemaKind;
using enum TXMPPropertyForm;
using test::Bytes;
using test::BytesOf;
using test::Concat;
using test::DataOf;
using test::MakeBytes;
using test::XMPValue;

// Decimal tag numbers as the properties use them; Artist lives in IFD0 with XPAuthor and
// XPComment, UserComment in the Exif sub-IFD.
constexpr std::uint16_t kArtist = 315;
constexpr std::uint16_t kXPAuthor = 40093;
constexpr std::uint16_t kXPComment = 40092;
constexpr std::uint16_t kUserComment = 37510;

// One terminating NUL is added, so "Ann" becomes four bytes, the element count checked further
// down.
Bytes Ascii(std::string_view text) { return Concat({BytesOf(text), MakeBytes({0})}); }
// Each UTF-16 unit is written low byte first, then a two-byte zero terminator: u"Ann" gives A 0 n
// 0 n 0 0 0, eight bytes.
Bytes Wide(std::u16string_view text) {
  Bytes bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return Concat({bytes, MakeBytes({0, 0})});
}

// An empty container yields an empty string; once both tags exist XPAuthor wins over Artist.
TEST(Author, ReadsTheXPAuthorElseTheArtist) {
  TExifData data;
  EXPECT_EQ(data.Author(), u"");
  data.Sections(ikPrimary).SetStringValue(kArtist, "Ann");
  EXPECT_EQ(data.Author(), u"Ann");
  data.Sections(ikPrimary).SetWideStringValue(kXPAuthor, u"Bea");
  EXPECT_EQ(data.Author(), u"Bea");
}

// Which tags a write leaves, from which tags it found: the ASCII Artist tag
// is kept up to date but never created, and a non-ASCII author removes it.
TEST(Author, WriteKeepsTheArtistTagOnlyWhereItCanHoldTheText) {
  struct Case {
    const char* label;
    bool artistBefore, xpBefore;
    std::u16string value;
    std::optional<Bytes> artist, xpAuthor;  // none: tag absent afterwards
  };
  // An existing Artist is updated and stops XPAuthor from being created; without it XPAuthor is
  // created; a non-ASCII text removes Artist and lands in XPAuthor; an empty text removes both.
  const Case cases[] = {
      {"neither tag", false, false, u"Ann", std::nullopt, Wide(u"Ann")},
      {"artist only", true, false, u"Ann", Ascii("Ann"), std::nullopt},
      {"both tags", true, true, u"Ann", Ascii("Ann"), Wide(u"Ann")},
      {"xp only", false, true, u"Ann", std::nullopt, Wide(u"Ann")},
      {"non-ASCII with artist", true, false, u"J\u00F6rg", std::nullopt, Wide(u"J\u00F6rg")},
      {"empty removes both", true, true, u"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    TExifData data;
    if (c.artistBefore) data.Sections(ikPrimary).SetStringValue(kArtist, "Somebody else");
    if (c.xpBefore) data.Sections(ikPrimary).SetWideStringValue(kXPAuthor, u"Somebody else");
    data.SetAuthor(c.value);
    const TExifTag* artist = data.Sections(ikPrimary).Find(kArtist);
    const TExifTag* xpAuthor = data.Sections(ikPrimary).Find(kXPAuthor);
    // Wrapping in optional compares absence and content at once, so a tag that should have gone
    // fails the check as well as a wrong value.
    EXPECT_EQ(artist ? std::optional(DataOf(*artist)) : std::nullopt, c.artist) << c.label;
    EXPECT_EQ(xpAuthor ? std::optional(DataOf(*xpAuthor)) : std::nullopt, c.xpAuthor) << c.label;
    if (artist) {
      EXPECT_EQ(artist->DataType(), dtAscii) << c.label;
    }
    EXPECT_EQ(data.Author(), c.value) << c.label;
  }
}

// An Artist of type UNDEFINED with 9 elements is retyped to ASCII and resized to 3 letters plus
// NUL; no XPAuthor is added, leaving one tag.
TEST(Author, ArtistTagOfThreeLettersHasFourElements) {
  TExifData data;
  data.Sections(ikPrimary).Add(kArtist, dtUndefined, 9);
  data.SetAuthor(u"Ann");
  EXPECT_EQ(data.Sections(ikPrimary).Find(kArtist)->DataType(), dtAscii);
  EXPECT_EQ(data.Sections(ikPrimary).Find(kArtist)->ElementCount(), 4);
  EXPECT_EQ(data.Sections(ikPrimary).Count(), 1);
}

// Enforced ASCII is on by default; the non-ASCII author goes to XPAuthor instead of raising, as in
// the table above.
TEST(Author, NonAsciiTextNeverRaisesWhileAsciiIsEnforced) {
  TExifData data;
  ASSERT_TRUE(data.EnforceASCII());
  data.Sections(ikPrimary).SetStringValue(kArtist, "Ann");
  EXPECT_NO_THROW(data.SetAuthor(u"\u5C71\u7530"));
  EXPECT_EQ(data.Author(), u"\u5C71\u7530");
}

TEST(Author, MirrorsToCreatorAndArtist) {
  const std::vector<TXMPMirror> targets = {{skDublinCore, "creator", pfOrderedArray}, {skTIFF, "Artist"}};
  // Author fills the ordered array dc:creator and tiff:Artist; setting it empty afterwards must
  // leave neither in the packet.
  test::ExpectMirrorUnderEveryPolicy({"Author", [](TExifData& d) { d.SetAuthor(u"Ann"); }, targets, "Ann"});
  test::ExpectMirrorUnderEveryPolicy({"Author cleared",
                                      [](TExifData& d) {
                                        d.SetAuthor(u"Ann");
                                        d.SetAuthor(u"");
                                      },
                                      targets, std::nullopt});
}

// A plain TCustomExifData refuses the edit, but the XMP mirror has already been written by then,
// so XMP holds "Ann" while the Exif stays empty.
TEST(Author, XMPGoesFirstSoAPlainContainerFailsAfterIt) {
  TCustomExifData plain;
  plain.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  EXPECT_THROW(plain.SetAuthor(u"Ann"), EIllegalEditOfExifData);
  EXPECT_EQ(XMPValue(plain.XMPPacket(), skTIFF, "Artist"), "Ann");
  EXPECT_TRUE(plain.IsEmpty());
}

// The prefix is cut to 8 bytes and not padded, so each case passes a full 8-byte code written as a
// string_view to keep its embedded NULs.
Bytes UserComment(std::string_view prefix, const Bytes& payload) {
  return Concat({BytesOf(prefix.substr(0, 8)), payload});
}

TEST(Comments, ReadsTheXPCommentElseTheUserCommentInItsCharacterCode) {
  using namespace std::string_view_literals;
  struct Case {
    const char* label;
    TExifDataType type;
    Bytes bytes;
    std::u16string expected;
  };
  // A readable comment needs the 8-byte code plus at least 2 bytes; UNICODE is read as
  // little-endian units, so 1B 6C gives U+6C1B, and a trailing odd byte is skipped; JIS, unknown
  // codes and an ASCII-typed tag read as empty.
  const Case cases[] = {
      {"ASCII, trailing blanks and NULs dropped", dtUndefined,
       UserComment("ASCII\0\0\0"sv, Concat({BytesOf("Hello"), MakeBytes({' ', ' ', 0, 0})})), u"Hello"},
      {"UNICODE, trailing zero units dropped", dtUndefined,
       UserComment("UNICODE\0"sv, MakeBytes({'H', 0, 'i', 0, 0, 0, 0, 0})), u"Hi"},
      {"UNICODE of two letters exactly", dtByte, UserComment("UNICODE\0"sv, MakeBytes({'H', 0, 0xE9, 0})), u"H\u00E9"},
      {"UNICODE is little-endian, odd byte ignored", dtUndefined,
       UserComment("UNICODE\0"sv, MakeBytes({0x1B, 0x6C, 'A', 0, 'x'})), u"\u6C1BA"},
      {"unknown character code", dtUndefined, UserComment("\0\0\0\0\0\0\0\0"sv, BytesOf("Hello")), u""},
      {"JIS is not read", dtUndefined, UserComment("JIS\0\0\0\0\0"sv, BytesOf("Hello")), u""},
      {"nine bytes are too few", dtUndefined, UserComment("ASCII\0\0\0"sv, BytesOf("H")), u""},
      {"ten bytes are enough", dtUndefined, UserComment("ASCII\0\0\0"sv, BytesOf("Hi")), u"Hi"},
      {"ASCII tag type is not read", dtAscii, UserComment("ASCII\0\0\0"sv, BytesOf("Hello")), u""},
  };
  for (const auto& c : cases) {
    TExifData data;
    // Added with no elements, the tag gets its type and bytes from SetValue.
    test::SetValue(data.Sections(ikExif).Add(kUserComment, c.type, 0), c.type, c.bytes);
    EXPECT_EQ(data.Comments(), c.expected) << c.label;
  }
  // With a readable UserComment present, an XPComment still takes precedence.
  TExifData data;
  test::SetValue(data.Sections(ikExif).Add(kUserComment, dtUndefined, 0), dtUndefined,
                 UserComment("ASCII\0\0\0"sv, BytesOf("Hello")));
  data.Sections(ikPrimary).SetWideStringValue(kXPComment, u"XP");
  EXPECT_EQ(data.Comments(), u"XP");
}

TEST(Comments, WriteReplacesAnExistingUserCommentByItsUnicodeForm) {
  using namespace std::string_view_literals;
  TExifData data;
  test::SetValue(data.Sections(ikExif).Add(kUserComment, dtUndefined, 0), dtUndefined,
                 UserComment("ASCII\0\0\0"sv, BytesOf("An old comment")));
  data.SetComments(u"Hi");
  const TExifTag* userComment = data.Sections(ikExif).Find(kUserComment);
  EXPECT_EQ(userComment->DataType(), dtByte);
  // The rewritten comment is the UNICODE code plus UTF-16LE without terminator: "Hi" gives 8 + 4 =
  // 12 bytes, while XPComment keeps its two-byte terminator.
  EXPECT_EQ(DataOf(*userComment), UserComment("UNICODE\0"sv, MakeBytes({'H', 0, 'i', 0})));
  EXPECT_EQ(DataOf(*data.Sections(ikPrimary).Find(kXPComment)), Wide(u"Hi"));
  EXPECT_EQ(data.Comments(), u"Hi");

  // An empty comment removes both tags, leaving no tag in the container.
  data.SetComments(u"");
  EXPECT_TRUE(data.IsEmpty());
}

TEST(Comments, WriteNeverCreatesAUserComment) {
  TExifData data;
  // With no UserComment present, only XPComment is created and the Exif sub-IFD stays empty.
  data.SetComments(u"Hi");
  EXPECT_EQ(data.Sections(ikExif).Count(), 0);
  EXPECT_EQ(DataOf(*data.Sections(ikPrimary).Find(kXPComment)), Wide(u"Hi"));
}

// In a block read with a fixed layout the comment may shrink, but a longer
// one would not fit: the old comment is dropped rather than kept stale.
TEST(Comments, UserCommentThatCannotGrowIsEmptied) {
  using namespace std::string_view_literals;
  struct Case {
    std::u16string value;
    std::int32_t expectedCount;
  };
  // The sealed UserComment holds 20 bytes: "Hello" needs 8 + 10 = 18 and shrinks it, "Hello!"
  // needs exactly 20, and "Hello!!" needs 22, so the tag is emptied to 0 elements while XPComment
  // still carries the text.
  const Case cases[] = {{u"Hello", 18}, {u"Hello!", 20}, {u"Hello!!", 0}};
  for (const auto& c : cases) {
    test::TSealedExifData data;
    data.Sections(ikPrimary).SetWideStringValue(kXPComment, u"Long enough to hold them all");
    test::SetValue(data.Sections(ikExif).Add(kUserComment, dtUndefined, 20), dtUndefined,
                   UserComment("ASCII\0\0\0"sv, BytesOf("An old comm.")));
    data.Seal();
    data.SetComments(c.value);
    const TExifTag* userComment = data.Sections(ikExif).Find(kUserComment);
    ASSERT_NE(userComment, nullptr);
    EXPECT_EQ(userComment->ElementCount(), c.expectedCount) << Utf16ToUtf8(c.value);
    EXPECT_EQ(data.Comments(), c.value);
  }
}

TEST(Comments, MirrorsToUserComment) {
  // Comments mirrors into exif:UserComment as a language alternative; clearing the comment must
  // remove that property again.
  const std::vector<TXMPMirror> targets = {{skExif, "UserComment", pfAlternatives}};
  test::ExpectMirrorUnderEveryPolicy({"Comments", [](TExifData& d) { d.SetComments(u"Hi"); }, targets, "Hi"});
  test::ExpectMirrorUnderEveryPolicy({"Comments cleared",
                                      [](TExifData& d) {
                                        d.SetComments(u"Hi");
                                        d.SetComments(u"");
                                      },
                                      targets, std::nullopt});
}

}  // namespace
}  // namespace vorlanth
