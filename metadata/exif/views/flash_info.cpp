/*
 * Maps the bit fields of the Exif Flash word to typed properties and mirrors each stored word into
 * XMP. Every getter rereads the word from the Exif section. Every setter rereads it, changes only
 * its own bits and passes the whole word to WriteFlagWord. WriteFlagWord either removes the tag
 * and its XMP structure (word 0), or stores the word and, as far as the packet's update policy
 * allows, rewrites the exif:Flash structure from that same word. AssignFrom brackets the flag word
 * and the flash energy together, so a copy is reported as one change.
 */
#include "metadata/exif/views/flash_info.h"

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/update_bracket.h"
#include "metadata/exif/value_text.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

constexpr std::uint16_t kFired = 1u << 0;
constexpr std::uint16_t kReturnLightDetected = 1u << 1;
constexpr std::uint16_t kReturnDetectionFunction = 1u << 2;
constexpr std::uint16_t kModeLowBit = 1u << 3;
constexpr std::uint16_t kModeHighBit = 1u << 4;
constexpr std::uint16_t kNoFlashFunction = 1u << 5;
constexpr std::uint16_t kRedEyeReduction = 1u << 6;

constexpr std::string_view kFlashName = "Flash";

std::uint16_t WithBit(std::uint16_t word, std::uint16_t bit, bool set) {
  return set ? static_cast<std::uint16_t>(word | bit) : static_cast<std::uint16_t>(word & ~bit);
}

bool FiredIn(std::uint16_t word) { return (word & kFired) != 0; }
bool PresentIn(std::uint16_t word) { return (word & kNoFlashFunction) == 0; }
bool RedEyeReductionIn(std::uint16_t word) { return (word & kRedEyeReduction) != 0; }

TExifFlashMode ModeIn(std::uint16_t word) {
  // Example: word 0x19 has bits 0, 3 and 4 set, so it reads as fired with mode 3, efAuto.
  return static_cast<TExifFlashMode>((word & kModeLowBit ? 1 : 0) | (word & kModeHighBit ? 2 : 0));
}

TExifStrobeLight StrobeLightIn(std::uint16_t word) {
  // Bit 2 decides whether bit 1 means anything: 0x06 reads as esDetected, while 0x02 reads as
  // esNoDetectionFunction.
  if ((word & kReturnDetectionFunction) == 0) return TExifStrobeLight::esNoDetectionFunction;
  return word & kReturnLightDetected ? TExifStrobeLight::esDetected : TExifStrobeLight::esUndetected;
}

// The number the XMP field "Return" gives each strobe-light state.
std::int32_t XMPReturnNumber(TExifStrobeLight value) {
  switch (value) {
    case TExifStrobeLight::esUndetected:
      return 2;
    case TExifStrobeLight::esDetected:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

std::uint16_t TExifFlashInfo::FlagWord() const {
  return FOwner->Sections(TExifIfdKind::ikExif).GetWordValue(tagids::Flash, 0, 0);
}

bool TExifFlashInfo::Fired() const { return FiredIn(FlagWord()); }
TExifFlashMode TExifFlashInfo::Mode() const { return ModeIn(FlagWord()); }
bool TExifFlashInfo::Present() const { return PresentIn(FlagWord()); }
bool TExifFlashInfo::RedEyeReduction() const { return RedEyeReductionIn(FlagWord()); }
TExifStrobeLight TExifFlashInfo::StrobeLight() const { return StrobeLightIn(FlagWord()); }

void TExifFlashInfo::SetFired(bool value) { WriteFlagWord(WithBit(FlagWord(), kFired, value)); }
// Bit 5 is set when there is no flash function, hence the negation.
void TExifFlashInfo::SetPresent(bool value) { WriteFlagWord(WithBit(FlagWord(), kNoFlashFunction, !value)); }

void TExifFlashInfo::SetRedEyeReduction(bool value) { WriteFlagWord(WithBit(FlagWord(), kRedEyeReduction, value)); }

void TExifFlashInfo::SetMode(TExifFlashMode value) {
  const auto ordinal = static_cast<unsigned>(value);
  // Example: efCompulsorySuppression (2) clears bit 3 and sets bit 4.
  std::uint16_t word = WithBit(FlagWord(), kModeLowBit, (ordinal & 1) != 0);
  WriteFlagWord(WithBit(word, kModeHighBit, (ordinal & 2) != 0));
}

void TExifFlashInfo::SetStrobeLight(TExifStrobeLight value) {
  std::uint16_t word = WithBit(FlagWord(), kReturnDetectionFunction, value != TExifStrobeLight::esNoDetectionFunction);
  WriteFlagWord(WithBit(word, kReturnLightDetected, value == TExifStrobeLight::esDetected));
}

void TExifFlashInfo::WriteFlagWord(std::uint16_t word) {
  TExifSection& exif = FOwner->Sections(TExifIfdKind::ikExif);
  TXMPPacket& packet = FOwner->XMPPacket();
  // A word of 0 is never stored: both the tag and its XMP mirror are removed instead.
  if (word == 0) {
    exif.Remove(tagids::Flash);
    packet.RemoveProperty(TXMPSchemaKind::skExif, kFlashName);
    return;
  }
  exif.SetWordValue(tagids::Flash, 0, word);
  const TXMPUpdatePolicy policy = packet.UpdatePolicy();
  if (policy == TXMPUpdatePolicy::upRemove) {
    packet.RemoveProperty(TXMPSchemaKind::skExif, kFlashName);
    return;
  }
  // The schema is made even when the policy then leaves the property alone.
  TXMPSchema& schema = packet.FindOrAddSchema(TXMPSchemaKind::skExif);
  TXMPProperty* flash = schema.FindProperty(kFlashName);
  if (flash == nullptr) {
    // Under any policy other than upAddOrUpdate, an absent structure stays absent; an existing one
    // is still updated.
    if (policy != TXMPUpdatePolicy::upAddOrUpdate) return;
    flash = &schema.AddProperty(kFlashName);
  }
  flash->SetForm(TXMPPropertyForm::pfStructure);
  flash->UpdateSubProperty(u"Fired", FiredIn(word));
  // Function is true when bit 5 is set, the inverse of Present.
  flash->UpdateSubProperty(u"Function", !PresentIn(word));
  flash->UpdateSubProperty(u"Mode", static_cast<std::int32_t>(ModeIn(word)));
  flash->UpdateSubProperty(u"RedEyeMode", RedEyeReductionIn(word));
  // The XMP Return field uses 0, 2 and 3 where the enum has 0, 1 and 2.
  flash->UpdateSubProperty(u"Return", XMPReturnNumber(StrobeLightIn(word)));
}

void TExifFlashInfo::WriteFlashEnergy(TRationalValue value) {
  FOwner->Sections(TExifIfdKind::ikExif).SetRationalValue(tagids::FlashEnergy, 0, value);
  // A missing energy (0/0) gives the empty text through RationalToStr.
  FOwner->XMPPacket().UpdateProperty(TXMPSchemaKind::skExif, "FlashEnergy", TXMPPropertyForm::pfSimple,
                                     Utf8ToUtf16(RationalToStr(value)));
}

void TExifFlashInfo::AssignFrom(const TExifFlashInfo* source) {
  InUpdateBracket(FOwner, [&] {
    if (source == nullptr) {
      // Clearing both inside one bracket reports the removal as one change.
      WriteFlagWord(0);
      WriteFlashEnergy({});
    } else {
      WriteFlagWord(source->FlagWord());
      // The energy is read from the source's own container, so copying between containers works.
      WriteFlashEnergy(source->FOwner->Sections(TExifIfdKind::ikExif).GetFractionValue(tagids::FlashEnergy, 0));
    }
  });
}

void TExifFlashInfo::Assign(const TPersistent& source) {
  if (const auto* flash = dynamic_cast<const TExifFlashInfo*>(&source)) {
    AssignFrom(flash);
  } else {
    TPersistent::Assign(source);
  }
}

void TExifFlashInfo::Assign(const TPersistent* source) {
  if (source == nullptr) {
    AssignFrom(nullptr);
  } else {
    Assign(*source);
  }
}

}  // namespace vorlanth
