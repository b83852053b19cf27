#pragma once

#include <array>
#include <iterator>
#include <memory>

#include "metadata/exif/section.h"
#include "metadata/exif/stream_helper.h"
#include "metadata/xmp/xmp_packet.h"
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

 protected:
  // For a derived container whose sections are of another class.
  explicit TCustomExifData(TExifSectionClass sectionClass);

 private:
  static constexpr std::size_t kSectionCount = 5;

  bool FAlwaysWritePreciseTimes = false;
  bool FChangePending = false;
  TTiffByteOrder FByteOrder = TTiffByteOrder::boLittleEndian;
  bool FEnforceASCII = true;
  bool FModified = false;
  std::array<std::unique_ptr<TExifSection>, kSectionCount> FSections;
  int FUpdateCount = 0;
  std::unique_ptr<TContainedXMPPacket> FXMPPacket;
  TNotifyEvent FOnChange;
};

// The container the program uses: its sections accept every edit.
class TExifData : public TCustomExifData {
 public:
  TExifData();
};

}  // namespace vorlanth
