/*
 * Builds the five sections through a section factory and keeps one change path: every report goes
 * through Changed, which only marks a pending change while update brackets are open and otherwise
 * sets Modified and calls OnChange. Brackets nest by count, so the changes inside any number of
 * them reach OnChange once, at the outermost EndUpdate. The enumerator walks the sections in kind
 * order and yields only those holding tags, which is how Clear reaches them.
 */
#include "metadata/exif/exif_data.h"

#include "metadata/exif/update_bracket.h"
#include "metadata/exif/views/exif_version.h"
#include "metadata/exif/views/flash_info.h"
#include "metadata/exif/views/gps_coordinate.h"
#include "metadata/exif/views/iso_speed_ratings.h"
#include "metadata/exif/views/resolution.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/exceptions.h"
#include "platform/jpeg_image.h"

namespace vorlanth {

void TExifDataEnumerator::MoveNext() {
  FCurrent = nullptr;
  // FNextKind is post-incremented, so a call after yielding kind k resumes at k+1; once it is past
  // ikThumbnail, FCurrent stays null and the enumerator equals the sentinel.
  while (FNextKind <= static_cast<int>(TExifIfdKind::ikThumbnail) && FCurrent == nullptr) {
    TExifSection& section = FData->Sections(static_cast<TExifIfdKind>(FNextKind++));
    if (section.Count() > 0) FCurrent = &section;
  }
}

TCustomExifData::TCustomExifData() : TCustomExifData(&TExifSection::Create) {}

TCustomExifData::TCustomExifData(TExifSectionClass sectionClass) {
  CreateTagViews();
  // Slot i holds kind i+1, the same mapping that Sections undoes.
  for (std::size_t i = 0; i < kSectionCount; ++i) FSections[i] = sectionClass(this, static_cast<TExifIfdKind>(i + 1));
  CreateSectionViews();
  FXMPPacket = std::make_unique<TContainedXMPPacket>();
  SetXMPUpdatePolicy(TXMPUpdatePolicy::upUpdateExisting);
}

// The members free no tags one by one, but whatever they report on the way
// out would reach an owner that is itself being torn down.
TCustomExifData::~TCustomExifData() { FUpdateCount = 1000; }

TExifSection& TCustomExifData::Sections(TExifIfdKind kind) const {
  // Signed, so that kind 0 gives -1 for the check instead of a wrapped huge index.
  const long long index = static_cast<long long>(kind) - 1;
  CheckListIndex(index, kSectionCount);
  return *FSections[static_cast<std::size_t>(index)];
}

void TCustomExifData::BeginUpdate() { ++FUpdateCount; }

void TCustomExifData::EndUpdate() {
  // The pending flag is cleared before Changed runs with a zero count, so that call reports
  // instead of deferring again.
  if (--FUpdateCount == 0 && FChangePending) {
    FChangePending = false;
    Changed(nullptr);
  }
}

void TCustomExifData::Changed(TObject*) {
  if (FUpdateCount > 0) {
    FChangePending = true;
    return;
  }
  FModified = true;
  if (FOnChange) FOnChange(this);
}

bool TCustomExifData::IsEmpty() const {
  for (const auto& section : FSections) {
    if (section->Count() > 0) return false;
  }
  return true;
}

void TCustomExifData::Clear(bool includeXMP) {
  InUpdateBracket(this, [&] {
    for (TExifSection* section : *this) section->Clear();
    if (includeXMP) FXMPPacket->Clear();
  });
}

TXMPUpdatePolicy TCustomExifData::XMPUpdatePolicy() const { return FXMPPacket->UpdatePolicy(); }

void TCustomExifData::SetXMPUpdatePolicy(TXMPUpdatePolicy value) { FXMPPacket->SetUpdatePolicy(value); }

void TCustomExifData::SetModified(bool value) {
  if (value) {
    Changed(nullptr);
  } else {
    FModified = false;
  }
}

TExifData::TExifData() : TCustomExifData(&TExtendableExifSection::Create) {}

TExifData::~TExifData() = default;

}  // namespace vorlanth
