// The named properties that hold a number: pixel size, 35 mm focal length and
// the MakerNote offset. Each stores 0 rather than removing its tag.
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/tag_bytes.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

using enum TExifDataType;
using enum TExifIfdKind;

// A single SHORT stays SHORT while the value fits, so a block read from a
// file keeps its layout; otherwise the tag becomes (or is added as) one LONG.
void WritePixelDimension(TCustomExifData& data, std::uint16_t id, std::uint32_t value, std::string_view xmpName) {
  TExifSection& exif = data.Sections(ikExif);
  TExifTag* tag = exif.Find(id);
  if (value <= 0xFFFF && tag != nullptr && tag->DataType() == dtShort && tag->ElementCount() == 1) {
    const auto word = static_cast<std::uint16_t>(value);
    tag->ReplaceData(HostOrderBytes(word));
  } else if (tag != nullptr) {
    tag->UpdateData(dtLong, 1, HostOrderBytes(value));
  } else {
    exif.Add(id, dtLong, 1).ReplaceData(HostOrderBytes(value));
  }
  // Decimal text of the unsigned value: sizes above 2^31 stay positive.
  data.XMPPacket().UpdateProperty(TXMPSchemaKind::skExif, xmpName, TXMPPropertyForm::pfSimple,
                                  Utf8ToUtf16(std::to_string(value)));
}

std::uint32_t ReadPixelDimension(const TCustomExifData& data, std::uint16_t id) {
  return static_cast<std::uint32_t>(data.Sections(ikExif).GetLongIntValue(id, 0, 0));
}

}  // namespace

std::uint32_t TCustomExifData::ExifImageWidth() const { return ReadPixelDimension(*this, tagids::ExifImageWidth); }
void TCustomExifData::SetExifImageWidth(std::uint32_t value) {
  WritePixelDimension(*this, tagids::ExifImageWidth, value, "PixelXDimension");
}

std::uint32_t TCustomExifData::ExifImageHeight() const { return ReadPixelDimension(*this, tagids::ExifImageHeight); }
void TCustomExifData::SetExifImageHeight(std::uint32_t value) {
  WritePixelDimension(*this, tagids::ExifImageHeight, value, "PixelYDimension");
}

std::uint16_t TCustomExifData::FocalLengthIn35mmFilm() const {
  return Sections(ikExif).GetWordValue(tagids::FocalLengthIn35mmFilm, 0, 0);
}
void TCustomExifData::SetFocalLengthIn35mmFilm(std::uint16_t value) {
  Sections(ikExif).SetWordValue(tagids::FocalLengthIn35mmFilm, 0, value);
  XMPPacket().UpdateProperty(TXMPSchemaKind::skExif, "FocalLengthIn35mmFilm", value);
}

std::int32_t TCustomExifData::MakerNoteDataOffset() const {
  return Sections(ikExif).GetLongIntValue(tagids::MakerNoteDataOffset, 0, 0);
}
void TCustomExifData::SetMakerNoteDataOffset(std::int32_t value) {
  Sections(ikExif).SetElement(tagids::MakerNoteDataOffset, dtSLong, 0, HostOrderBytes(value));
}

}  // namespace vorlanth
