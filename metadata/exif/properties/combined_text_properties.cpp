// Author and Comments: each reads and writes a Windows XP text together with
// an older tag of the same meaning. Both mirror into XMP before they touch a
// tag, so a failing XMP edit leaves the tags as they were.
#include <algorithm>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/properties/xmp_mirror.h"
#include "metadata/exif/tag_bytes.h"
#include "metadata/exif/value_text.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

using enum TExifIfdKind;
using enum TExifDataType;

constexpr std::size_t kUserCommentPrefixSize = 8;
constexpr std::string_view kUnicodePrefix{"UNICODE\0", kUserCommentPrefixSize};
constexpr std::string_view kAsciiPrefix{"ASCII\0\0\0", kUserCommentPrefixSize};

bool IsTrailingFiller(unsigned code) { return code < 33; }

// The text of a UserComment value, whose first 8 bytes name its character
// code. UNICODE text is read little-endian whatever the block's byte order.
std::u16string UserCommentText(const TExifTag& tag) {
  if ((tag.DataType() != dtByte && tag.DataType() != dtUndefined) ||
      tag.ElementCount() <= static_cast<std::int32_t>(kUserCommentPrefixSize + 1)) {
    return {};
  }
  const auto bytes = tag.Data();
  const std::string_view prefix(reinterpret_cast<const char*>(bytes.data()), kUserCommentPrefixSize);
  const auto payload = bytes.subspan(kUserCommentPrefixSize);
  if (prefix == kUnicodePrefix) {
    std::u16string text(payload.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
      text[i] = static_cast<char16_t>(payload[2 * i] | payload[2 * i + 1] << 8);
    }
    while (!text.empty() && IsTrailingFiller(text.back())) text.pop_back();
    return text;
  }
  if (prefix == kAsciiPrefix) {
    std::string text(payload.begin(), payload.end());
    while (!text.empty() && IsTrailingFiller(static_cast<unsigned char>(text.back()))) text.pop_back();
    return Utf8ToUtf16(text);
  }
  return {};
}

// "UNICODE", a zero byte and the UTF-16LE code units, without terminator.
std::vector<std::uint8_t> UnicodeUserCommentBytes(std::u16string_view text) {
  std::vector<std::uint8_t> bytes(kUnicodePrefix.begin(), kUnicodePrefix.end());
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

}  // namespace

std::u16string TCustomExifData::Author() const {
  const TExifSection& primary = Sections(ikPrimary);
  std::u16string author = primary.GetWideStringValue(tagids::XPAuthor);
  if (author.empty()) author = Utf8ToUtf16(primary.GetStringValue(tagids::Artist));
  return author;
}

void TCustomExifData::SetAuthor(std::u16string_view value) {
  MirrorToXMP(
      XMPPacket(),
      {{TXMPSchemaKind::skDublinCore, "creator", TXMPPropertyForm::pfOrderedArray}, {TXMPSchemaKind::skTIFF, "Artist"}},
      value);
  TExifSection& primary = Sections(ikPrimary);
  if (value.empty()) {
    primary.Remove({tagids::Artist, tagids::XPAuthor});
  } else if (!ContainsOnlyAscii(value)) {
    // The ASCII tag cannot hold it; leaving the old artist there would tell another story.
    primary.Remove(tagids::Artist);
    primary.SetWideStringValue(tagids::XPAuthor, value);
  } else if (TExifTag* artist = primary.Find(tagids::Artist)) {
    const auto bytes = AsciiTagBytes(Utf16ToUtf8(value));
    artist->UpdateData(dtAscii, ElementCountOf(bytes.size()), bytes);
    if (primary.Find(tagids::XPAuthor) != nullptr) primary.SetWideStringValue(tagids::XPAuthor, value);
  } else {
    primary.SetWideStringValue(tagids::XPAuthor, value);
  }
}

std::u16string TCustomExifData::Comments() const {
  std::u16string comments = Sections(ikPrimary).GetWideStringValue(tagids::XPComment);
  if (comments.empty()) {
    if (const TExifTag* userComment = Sections(ikExif).Find(tagids::UserComment)) {
      comments = UserCommentText(*userComment);
    }
  }
  return comments;
}

void TCustomExifData::SetComments(std::u16string_view value) {
  MirrorToXMP(XMPPacket(), {{TXMPSchemaKind::skExif, "UserComment", TXMPPropertyForm::pfAlternatives}}, value);
  if (value.empty()) {
    Sections(ikPrimary).Remove(tagids::XPComment);
    Sections(ikExif).Remove(tagids::UserComment);
    return;
  }
  Sections(ikPrimary).SetWideStringValue(tagids::XPComment, value);
  TExifTag* userComment = Sections(ikExif).Find(tagids::UserComment);
  if (userComment == nullptr) return;
  const auto bytes = UnicodeUserCommentBytes(value);
  if (bytes.size() > userComment->InitialDataSize() && !userComment->Section()->IsExtendable()) {
    // A section that cannot grow loses the old comment rather than keep a stale one.
    userComment->SetElementCount(0);
  } else {
    userComment->UpdateData(dtByte, ElementCountOf(bytes.size()), bytes);
  }
}

}  // namespace vorlanth
