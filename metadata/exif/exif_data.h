#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "metadata/core/stream_helper.h"
#include "metadata/exif/properties/property_enums.h"
#include "metadata/exif/section.h"
#include "metadata/xmp/xmp_update_policy.h"
#include "platform/object.h"
#include "platform/stream_persist.h"

namespace vorlanth {

// The container holds its views (views/), its XMP packet and its thumbnail
// by pointer; code that uses one includes that one's header.
class TContainedXMPPacket;
class TCustomExifData;
class TCustomExifResolution;
class TCustomExifVersion;
class TExifFlashInfo;
class TExifVersion;
class TFlashPixVersion;
class TFocalPlaneResolution;
class TGPSLatitude;
class TGPSLongitude;
class TGPSVersion;
class TImageResolution;
class TISOSpeedRatings;
class TJPEGImage;
class TThumbnailResolution;
struct TTiffInfo;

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
  TXMPUpdatePolicy XMPUpdatePolicy() const;
  void SetXMPUpdatePolicy(TXMPUpdatePolicy value);

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

  // ---- Named properties ---------------------------------------------------
  // Typed access to common tags. Getters never fail and never change the
  // container: a missing or malformed tag reads as the empty value (empty
  // text, 0, ordinal 0). Setters write through the sections, so every tag
  // change is reported; writing the empty value removes the tag. Most then
  // mirror the value into XMPPacket() under XMPUpdatePolicy(); an empty text
  // removes the XMP property whatever the policy. Byte strings are ASCII while
  // EnforceASCII() holds (ENotOnlyASCIIError, nothing changed). A plain
  // container refuses writes that would create or enlarge a tag
  // (EIllegalEditOfExifData). The views are the container's own; their
  // setters copy the given view with Assign (null: no source).

  std::string CameraMake() const;
  void SetCameraMake(std::string_view value);
  std::string CameraModel() const;
  void SetCameraModel(std::string_view value);
  std::string Copyright() const;
  void SetCopyright(std::string_view value);
  TDateTime DateTime() const;
  void SetDateTime(TDateTime value);
  // The empty text leaves dc:description alone while the XP subject, which
  // feeds it as well, is still there (unless the policy is upRemove).
  std::string ImageDescription() const;
  void SetImageDescription(std::string_view value);
  TTiffOrientation Orientation() const;
  void SetOrientation(TTiffOrientation value);
  TCustomExifResolution& Resolution() const;
  void SetResolution(const TCustomExifResolution* value);
  std::string Software() const;
  void SetSoftware(std::string_view value);
  // The XP author, else the ASCII Artist tag. Writing keeps an existing
  // Artist tag up to date while the text is ASCII and removes it otherwise;
  // it never creates one.
  std::u16string Author() const;
  void SetAuthor(std::u16string_view value);
  // The XP comment, else the UserComment in its UNICODE or ASCII form.
  // Writing replaces an existing UserComment by the UNICODE form (or empties
  // it where it cannot grow); it never creates one.
  std::u16string Comments() const;
  void SetComments(std::u16string_view value);
  std::u16string Keywords() const;
  void SetKeywords(std::u16string_view value);
  std::u16string Subject() const;
  void SetSubject(std::u16string_view value);
  std::u16string Title() const;
  void SetTitle(std::u16string_view value);
  // Out-of-range values are refused with ERangeError before anything changes.
  TWindowsStarRating UserRating() const;
  void SetUserRating(TWindowsStarRating value);
  TDateTime DateTimeOriginal() const;
  void SetDateTimeOriginal(TDateTime value);
  TDateTime DateTimeDigitized() const;
  void SetDateTimeDigitized(TDateTime value);
  TExifVersion& ExifVersion() const;
  void SetExifVersion(const TCustomExifVersion* value);
  // The pixel size; 0 is stored, not removed. A single SHORT stays SHORT
  // while the value fits; a new tag is LONG.
  std::uint32_t ExifImageWidth() const;
  void SetExifImageWidth(std::uint32_t value);
  std::uint32_t ExifImageHeight() const;
  void SetExifImageHeight(std::uint32_t value);
  TExifFileSource FileSource() const;
  void SetFileSource(TExifFileSource value);
  TExifFlashInfo& Flash() const;
  void SetFlash(const TExifFlashInfo* value);
  TFlashPixVersion& FlashPixVersion() const;
  void SetFlashPixVersion(const TCustomExifVersion* value);
  // 0 is stored, not removed.
  std::uint16_t FocalLengthIn35mmFilm() const;
  void SetFocalLengthIn35mmFilm(std::uint16_t value);
  TCustomExifResolution& FocalPlaneResolution() const;
  void SetFocalPlaneResolution(const TCustomExifResolution* value);
  std::string ImageUniqueID() const;
  void SetImageUniqueID(std::string_view value);
  TISOSpeedRatings& ISOSpeedRatings() const;
  // The container's own view is left as it is.
  void SetISOSpeedRatings(const TISOSpeedRatings* value);
  // Where the writer placed the MakerNote; 0 is stored, not removed. Not mirrored.
  std::int32_t MakerNoteDataOffset() const;
  void SetMakerNoteDataOffset(std::int32_t value);
  std::string RelatedSoundFile() const;
  void SetRelatedSoundFile(std::string_view value);
  TExifSceneType SceneType() const;
  void SetSceneType(TExifSceneType value);
  std::string SpectralSensitivity() const;
  void SetSpectralSensitivity(std::string_view value);
  // The sub-second digits; not mirrored.
  std::string SubsecTime() const;
  void SetSubsecTime(std::string_view value);
  std::string SubsecTimeOriginal() const;
  void SetSubsecTimeOriginal(std::string_view value);
  std::string SubsecTimeDigitized() const;
  void SetSubsecTimeDigitized(std::string_view value);

  // The GPS sub-directory. The reference letters refuse out-of-range values
  // with ERangeError before anything changes.
  TGPSVersion& GPSVersion() const;
  void SetGPSVersion(const TCustomExifVersion* value);
  TGPSLatitude& GPSLatitude() const;
  void SetGPSLatitude(const TGPSLatitude* value);
  TGPSLongitude& GPSLongitude() const;
  void SetGPSLongitude(const TGPSLongitude* value);
  TGPSAltitudeRef GPSAltitudeRef() const;
  void SetGPSAltitudeRef(TGPSAltitudeRef value);
  std::string GPSSatellites() const;
  void SetGPSSatellites(std::string_view value);
  TGPSStatus GPSStatus() const;
  void SetGPSStatus(TGPSStatus value);
  TGPSMeasureMode GPSMeasureMode() const;
  void SetGPSMeasureMode(TGPSMeasureMode value);
  TGPSSpeedRef GPSSpeedRef() const;
  void SetGPSSpeedRef(TGPSSpeedRef value);
  TGPSDirectionRef GPSTrackRef() const;
  void SetGPSTrackRef(TGPSDirectionRef value);
  TGPSDirectionRef GPSImgDirectionRef() const;
  void SetGPSImgDirectionRef(TGPSDirectionRef value);
  std::string GPSMapDatum() const;
  void SetGPSMapDatum(std::string_view value);
  TGPSLatitude& GPSDestLatitude() const;
  void SetGPSDestLatitude(const TGPSLatitude* value);
  TGPSLongitude& GPSDestLongitude() const;
  void SetGPSDestLongitude(const TGPSLongitude* value);
  TGPSDirectionRef GPSDestBearingRef() const;
  void SetGPSDestBearingRef(TGPSDirectionRef value);
  // Not mirrored: XMP has no counterpart.
  TGPSDistanceRef GPSDestDistanceRef() const;
  void SetGPSDestDistanceRef(TGPSDistanceRef value);
  // GPSDateStamp and GPSTimeStamp together, in UTC. Without a usable date
  // stamp the day comes from DateTime, else DateTimeOriginal; without a
  // usable time stamp the value is the bare day. Writing drops the
  // milliseconds and reports one change.
  TDateTime GPSDateTimeUTC() const;
  void SetGPSDateTimeUTC(TDateTime value);
  // "YYYY:MM:DD"; not mirrored (exif:GPSTimeStamp carries the whole date-time).
  std::string GPSDateStamp() const;
  void SetGPSDateStamp(std::string_view value);

  TTiffOrientation ThumbnailOrientation() const;
  void SetThumbnailOrientation(TTiffOrientation value);
  TCustomExifResolution& ThumbnailResolution() const;
  void SetThumbnailResolution(const TCustomExifResolution* value);

  // ---- Reading Exif blocks and JPEG files ----

  // Replaces the sections with the Exif block (its signature as the segment
  // identity takes it, ExifSignatureSize: "Exif" 00 and a pad byte, then
  // TIFF data) at the stream's position; the XMP packet stays. Reports no change and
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

  // ---- Views of the named properties --------------------------------------
  // Made in the constructor: these first, which need no section, ...
  void CreateTagViews();
  // ... and these after the sections, which some of them keep.
  void CreateSectionViews();

  std::unique_ptr<TExifVersion> FExifVersion;
  std::unique_ptr<TFlashPixVersion> FFlashPixVersion;
  std::unique_ptr<TGPSVersion> FGPSVersion;
  std::unique_ptr<TGPSLatitude> FGPSLatitude;
  std::unique_ptr<TGPSLongitude> FGPSLongitude;
  std::unique_ptr<TGPSLatitude> FGPSDestLatitude;
  std::unique_ptr<TGPSLongitude> FGPSDestLongitude;
  std::unique_ptr<TExifFlashInfo> FFlash;
  std::unique_ptr<TFocalPlaneResolution> FFocalPlaneResolution;
  std::unique_ptr<TISOSpeedRatings> FISOSpeedRatings;
  std::unique_ptr<TImageResolution> FResolution;
  std::unique_ptr<TThumbnailResolution> FThumbnailResolution;

  std::int64_t FOffsetBase = 0;
};

// The container the program uses: its sections accept every edit.
class TExifData : public TCustomExifData, public IStreamPersist {
 public:
  TExifData();
  ~TExifData() override;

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
  // Writes the content as an Exif block at the stream's position: "Exif"
  // 00 00, then TIFF data in ByteOrder(), with the thumbnail; see
  // TExifBlockWriter for the layout and for the edits it makes to the
  // container's structural tags first. EExifBlockTooLarge, before anything
  // is written, for content that a block cannot hold.
  void SaveToStream(TStream& stream) override;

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
  // while the container is not empty; reading it loads the block, writing it
  // saves one.
  void DefineProperties(TFiler& filer) override;

  // ---- Rewriting a JPEG ----

  // Copies the JPEG at source's position to dest with its metadata replaced
  // by the present content: SOI, the source's APP0 segments, a new Exif
  // segment unless the container is empty, a new XMP segment when the packet
  // holds anything, then the rest of the source byte for byte without its
  // APP0 segments and its first Exif and first XMP segments. Everything that
  // can fail (a source that is not a JPEG or is cut short, an Exif block or
  // XMP packet too large for one segment) fails before a byte is written.
  void RewriteJPEG(TStream& source, TStream& dest);

 private:
  // Sets the pixel dimensions from the first usable frame header of the JPEG
  // at source's position, when the Exif directory holds either tag.
  void RefreshPixelDimensions(TStream& source);

  TMakerNotePositioning FMakerNotePosition = TMakerNotePositioning::mpAuto;
  bool FRemovePaddingTagsOnSave = true;
  std::unique_ptr<TJPEGImage> FThumbnail;
};

}  // namespace vorlanth
