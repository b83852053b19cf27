#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "metadata/exif/section.h"
#include "metadata/exif/stream_helper.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/jpeg_image.h"
#include "platform/object.h"

namespace vorlanth {

class TCustomExifData;

// Walks a container's sections in kind order, skipping those without tags.
class TExifDataEnumerator {
 public:
  explicit TExifDataEnumerator(const TCustomExifData& data) : FData(&data) { MoveNext(); }

  TExifSection* operator*() const { return FCurrent; }
  TExifDataEnumerator& operator++() {
    MoveNext();
    return *this;
  }
  bool operator==(std::default_sentinel_t) const { return FCurrent == nullptr; }

 private:
  void MoveNext();

  const TCustomExifData* FData = nullptr;
  TExifSection* FCurrent = nullptr;
  int FNextKind = static_cast<int>(TExifIfdKind::ikPrimary);
};

// The Exif metadata of one image: five sections, one per directory kind,
// whose changes reach OnChange. BeginUpdate/EndUpdate brackets nest and turn
// the changes inside them into one call at the outermost end.
//
// This base makes plain sections, which refuse edits that would change the
// layout of the block they were read from; TExifData makes extendable ones.
class TCustomExifData : public TPersistent {
 public:
  TCustomExifData();
  TCustomExifData(const TCustomExifData&) = delete;
  TCustomExifData& operator=(const TCustomExifData&) = delete;
  // Reports nothing while its members go.
  ~TCustomExifData() override;

  // EListError for a kind outside 1..5.
  TExifSection& Sections(TExifIfdKind kind) const;
  TExifDataEnumerator begin() const { return TExifDataEnumerator(*this); }
  std::default_sentinel_t end() const { return {}; }

  void BeginUpdate();
  void EndUpdate();
  // A change report from a section, a view or the container itself (sender
  // may be null): calls OnChange now, or at the end of the open bracket.
  virtual void Changed(TObject* sender);
  // True while no section holds a tag.
  virtual bool IsEmpty() const;
  // Empties every section, reporting once at most; with includeXMP the XMP
  // packet too.
  virtual void Clear(bool includeXMP = true);

  bool Modified() const { return FModified; }
  // true reports a change; false only clears the flag.
  void SetModified(bool value);

  // When true, ASCII tags refuse characters above 127.
  bool EnforceASCII() const { return FEnforceASCII; }
  void SetEnforceASCII(bool value) { FEnforceASCII = value; }
  // When true, date-time setters create a missing sub-second tag.
  bool AlwaysWritePreciseTimes() const { return FAlwaysWritePreciseTimes; }
  void SetAlwaysWritePreciseTimes(bool value) { FAlwaysWritePreciseTimes = value; }
  // The byte order of the last block read, and of blocks written; Clear keeps it.
  TTiffByteOrder ByteOrder() const { return FByteOrder; }
  void SetByteOrder(TTiffByteOrder value) { FByteOrder = value; }

  // The XMP packet that travels with the Exif block; never absent.
  TContainedXMPPacket& XMPPacket() const { return *FXMPPacket; }
  // How the named properties mirror their values into the packet.
  TXMPUpdatePolicy XMPUpdatePolicy() const { return FXMPPacket->UpdatePolicy(); }
  void SetXMPUpdatePolicy(TXMPUpdatePolicy value) { FXMPPacket->SetUpdatePolicy(value); }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

  // ---- Reading Exif blocks and JPEG files ----

  // Replaces the sections with the Exif block ("Exif" 00 00, then TIFF data)
  // at the stream's position; the XMP packet stays. Reports no change and
  // leaves Modified false, also when it fails: EInvalidExifData without the
  // header, EInvalidTiffData for a bad TIFF header, EReadError for a
  // sub-directory or value outside the stream (the tags read before it stay).
  virtual void LoadFromStream(TStream& stream);
  // Fills the container from a whole JPEG stream at its SOI: the first Exif
  // APP1 segment into the sections, the first XMP one into the packet; the
  // rest of the content is dropped first. True when an Exif segment was
  // found. Reports no change and leaves Modified false, also when it fails.
  bool ReadJPEGMetadata(TStream& stream);
  // Stream position of the TIFF header of the last block read; after
  // ReadJPEGMetadata, its position within the JPEG stream.
  std::int64_t OffsetBase() const { return FOffsetBase; }
  // Where the thumbnail's JPEG data start, counted from the TIFF header.
  std::optional<std::uint32_t> GetThumbnailOffset() const;
  // The most bytes a thumbnail may take in a written block.
  virtual std::int64_t MaxThumbnailSize() const { return 61440; }

 protected:
  // For a derived container whose sections are of another class.
  explicit TCustomExifData(TExifSectionClass sectionClass);

 private:
  static constexpr std::size_t kSectionCount = 5;

  // Runs body inside an update bracket whose changes are dropped, so that
  // loading reports nothing, and clears Modified; also when body raises.
  void LoadWithoutReports(const std::function<void()>& body);
  // Fills kind from the directory that the pointer tag of section from names.
  void LoadSubDirectory(TTiffInfo& info, TExifIfdKind from, std::uint16_t pointerID, TExifIfdKind kind);

  bool FAlwaysWritePreciseTimes = false;
  bool FChangePending = false;
  TTiffByteOrder FByteOrder = TTiffByteOrder::boLittleEndian;
  bool FEnforceASCII = true;
  bool FModified = false;
  std::array<std::unique_ptr<TExifSection>, kSectionCount> FSections;
  int FUpdateCount = 0;
  std::unique_ptr<TContainedXMPPacket> FXMPPacket;
  TNotifyEvent FOnChange;
  std::int64_t FOffsetBase = 0;
};

// The container the program uses: its sections accept every edit.
class TExifData : public TCustomExifData {
 public:
  TExifData();

  // ---- Thumbnail, copying, padding, streaming ----

  // Where the writer puts a MakerNote read from a block.
  enum class TMakerNotePositioning : std::uint8_t { mpAuto, mpNeverMove, mpCanMove };

  // Also empty when the thumbnail is missing or holds no picture.
  bool IsEmpty() const override;
  // Frees the thumbnail without a report, then empties the sections.
  void Clear(bool includeXMP = true) override;
  // The block, then its thumbnail: the JPEG data at the offset that IFD1
  // names, measured up to their EOI. The thumbnail's change is reported after
  // the block's bracket has closed (not inside an outer one, as that of
  // ReadJPEGMetadata), and Modified is cleared afterwards. The image's error
  // passes when the data there are not JPEG.
  void LoadFromStream(TStream& stream) override;

  // From another container: its five sections, inside one bracket, and its
  // thumbnail when it is a TExifData (a plain one leaves the thumbnail only
  // while IFD1 still has tags). Options, byte order and XMP packet stay.
  // Other sources raise EConvertError.
  void Assign(const TPersistent& source) override;
  // Without a source: Clear(true).
  void Assign(const TPersistent* source);

  // The thumbnail image, created empty on first use.
  TJPEGImage& Thumbnail();
  // The thumbnail when there is one.
  const TJPEGImage* ExistingThumbnail() const { return FThumbnail.get(); }
  // Without a value frees the thumbnail; otherwise it copies value.
  void SetThumbnail(const TJPEGImage* value);
  // The thumbnail image's change event: reports the change and, when the
  // thumbnail is the sender, keeps IFD1's width and height tags (where it
  // has either) in step with the picture.
  void ThumbnailChanged(TObject* sender);
  // Scales a thumbnail larger than 160 x 120 down to fit into that.
  void StandardizeThumbnail();

  // Frees the first padding tag of every section that holds tags.
  void RemovePaddingTags();

  TMakerNotePositioning MakerNotePosition() const { return FMakerNotePosition; }
  void SetMakerNotePosition(TMakerNotePositioning value) { FMakerNotePosition = value; }
  bool RemovePaddingTagsOnSave() const { return FRemovePaddingTagsOnSave; }
  void SetRemovePaddingTagsOnSave(bool value) { FRemovePaddingTagsOnSave = value; }

  // Declares the binary property "Data", an Exif block, as holding data
  // while the container is not empty; reading it loads the block. Writing it
  // needs the block writer, which the container does not have yet.
  void DefineProperties(TFiler& filer) override;

 private:
  TMakerNotePositioning FMakerNotePosition = TMakerNotePositioning::mpAuto;
  bool FRemovePaddingTagsOnSave = true;
  std::unique_ptr<TJPEGImage> FThumbnail;
};

}  // namespace vorlanth
