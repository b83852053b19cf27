// Every input that fuzzing has found, kept beside this test as
// TARGET-WHAT.ext, goes through the operation of its fuzz target again; its
// outcome must stay the one written in the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/jpeg_image_ex.h"
#include "metadata/heif/heif_layout.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/exceptions.h"
#include "tests/support/bytes.h"
#include "tests/support/chunk_cleaning_checks.h"
#include "tests/support/head_cleaning_checks.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using test::Bytes;

// The message of the error by which step refused its input, or none when it ran.
template <class Step>
std::optional<std::string> Refusal(Step&& step) {
  try {
    step();
    return std::nullopt;
  } catch (const Exception& e) {
    return e.Message();
  }
}

// xmp_packet_fuzz: load, read every property, save, load the saved packet
// again; it must save the same bytes and hold the same model.
void ReadEveryProperty(TXMPProperty& property) {
  property.Name();
  property.ReadValue();
  for (int i = 0; i < property.SubPropertyCount(); ++i) ReadEveryProperty(property.SubProperties(i));
}

std::string ReplayXMPPacket(const Bytes& input) {
  TXMPPacket packet;
  TMemoryStream stream(input);
  if (const auto refusal = Refusal([&] { packet.LoadFromStream(stream); })) return "refused: " + *refusal;
  for (int s = 0; s < packet.SchemaCount(); ++s) {
    for (int p = 0; p < packet.Schemas(s).PropertyCount(); ++p) ReadEveryProperty(packet.Schemas(s).Properties(p));
  }
  const std::string model = test::DescribePacket(packet);
  const std::string saved = test::SavedText(packet);
  TXMPPacket reloaded;
  if (const auto refusal = Refusal([&] { test::LoadPacket(reloaded, saved); })) {
    return "saved packet refused: " + *refusal;
  }
  if (test::SavedText(reloaded) != saved) return "saved again differently";
  if (test::DescribePacket(reloaded) != model) return "reloaded with another model";
  return "round trip";
}

// jpeg_roundtrip_fuzz: load as a JPEG image with Exif, change, save twice,
// load the saved file and save it unchanged; once with the Exif cleared, as
// the program does, once with the camera make set.
const char* const kMake = "Vorlanth";

void LoadImage(TJpegImageEx& image, const Bytes& bytes) {
  TMemoryStream stream(bytes);
  image.LoadFromStream(stream);
}

Bytes SavedImage(TJpegImageEx& image) {
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

std::string RoundTrip(const Bytes& input, const std::function<void(TExifData&)>& change, bool setsMake) {
  TJpegImageEx image;
  if (const auto refusal = Refusal([&] { LoadImage(image, input); })) return "refused: " + *refusal;
  Bytes saved;
  if (const auto refusal = Refusal([&] {
        change(image.ExifData());
        saved = SavedImage(image);
      })) {
    return "save refused: " + *refusal;
  }
  if (SavedImage(image) != saved) return "saved again differently";
  TJpegImageEx reloaded;
  if (const auto refusal = Refusal([&] { LoadImage(reloaded, saved); })) return "saved file refused: " + *refusal;
  if (setsMake && reloaded.ExifData().CameraMake() != kMake) return "make lost";
  if (SavedImage(reloaded) != saved) return "reloaded file saved differently";
  return "round trip";
}

std::string ReplayJpegRoundTrip(const Bytes& input) {
  return "cleared: " +
         RoundTrip(
             input, [](TExifData& exif) { exif.Clear(false); }, false) +
         "; make set: " +
         RoundTrip(
             input, [](TExifData& exif) { exif.SetCameraMake(kMake); }, true);
}

// heif_cleaning_fuzz: the cleaning by every rule set; the one outcome when
// they agree, else each rule set's, named.
std::string ReplayHEIFCleaning(const Bytes& input) {
  std::set<std::string> distinct;
  std::string named;
  for (const auto& [name, rules] : test::kEveryRuleSet) {
    const std::string outcome = test::ChunkCleaningOutcome(input, rules, ReadHEIFSource, CleanHEIF, CheckCleanedHEIF);
    distinct.insert(outcome);
    named += (named.empty() ? "" : "; ") + std::string(name) + ": " + outcome;
  }
  return distinct.size() == 1 ? *distinct.begin() : named;
}

const std::map<std::string, std::function<std::string(const Bytes&)>> kReplays = {
    {"heif_cleaning_fuzz", ReplayHEIFCleaning},
    {"head_cleaning_fuzz", test::HeadCleaningOutcomes},
    {"jpeg_roundtrip_fuzz", ReplayJpegRoundTrip},
    {"xmp_packet_fuzz", ReplayXMPPacket},
};

struct TFinding {
  const char* File;
  const char* Outcome;
};

const TFinding kFindings[] = {
    // The rewrite replaces the first Exif segment only: the second, copied
    // as it was, comes first in the cleared file and is refused there.
    {"jpeg_roundtrip_fuzz-second-exif-segment-malformed.jpg",
     "cleared: saved file refused: Malformed TIFF data; make set: round trip"},
    // A decoder skips the stray byte behind the APP0; the rewrite's walk
    // stops there and moved the APP0, leaving its fill byte, which the stray
    // byte then followed as a marker. A moved segment now takes its fill
    // bytes along. Rebuilt by hand from the finding's structure, as is the
    // last input here: the fuzzer made both from the shared photos, which
    // stay out of the tree.
    {"jpeg_roundtrip_fuzz-fill-byte-of-moved-app0-meets-stray-byte.jpg", "cleared: round trip; make set: round trip"},
    // After the SOI stand 0xFF 0xFF 0x00: the walk read a marker 0x00 whose
    // length covered the stray bytes and the fill bytes of the APP0 behind
    // them. The moved APP0 left those fill bytes behind, and with the stray
    // byte after the removed Exif block they made an APP5 marker that
    // swallowed the frame. The walk now ends at 0xFF 0x00, so nothing there
    // moves; a decoder still skips those bytes.
    {"jpeg_roundtrip_fuzz-stuffed-zero-read-as-a-marker-hid-the-fill-bytes-of-app0.jpg",
     "cleared: round trip; make set: round trip"},
    // The file binds the TIFF schema's prefix elsewhere; declaring it for the
    // schema gave the saved description two attributes of one name.
    {"xmp_packet_fuzz-known-prefix-bound-to-another-namespace.xmp", "round trip"},
    {"xmp_packet_fuzz-known-prefix-bound-to-its-namespace-uppercased.xmp", "round trip"},
    // From the fault campaign, not the fuzzer: a photo whose first segment
    // stands behind 94 fill bytes after its SOI.
    {"head_cleaning_fuzz-94-fill-bytes-after-soi.jpg", "cleaned"},
    // Fill bytes kept where a moved APP0 stood met the stray bytes behind the
    // removed Exif block and made a marker of them.
    {"head_cleaning_fuzz-fill-bytes-left-before-stray-bytes-form-a-marker.jpg", "cleaned"},
    // The Exif item and the XMP item bore one ID: removing the one by its ID
    // removed the other too, which the default keeps. Items of one ID are
    // now damage. Made from a HEIC file of the bundled sample.
    {"heif_cleaning_fuzz-two-items-of-one-id.heic", "refused: its iinf box is damaged"},
    // A reference box of iref whose type is no text was written anew under
    // the name its messages give it ("damaged"), which broke the box.
    {"heif_cleaning_fuzz-reference-of-unprintable-type.heic", "cleaned"},
    // The picture item's type became "Exif": as the primary item it was
    // kept, and every cleaned file still held an Exif item. A primary item
    // that is metadata is now damage.
    {"heif_cleaning_fuzz-primary-item-of-type-exif.heic",
     "refused: its primary item, which should be the picture, is an Exif or metadata item"},
    // A kept item in idat whose data reference was not 0 stayed where it
    // was when the XMP item before it left idat, while its length was read
    // in idat's data. Construction method 1 now means idat, whatever the
    // data reference. Made from a file of the HEIF cleaning's tests.
    {"heif_cleaning_fuzz-idat-item-of-another-data-reference.heic", "cleaned"},
};

std::filesystem::path FindingPath(const std::string& file) {
  return std::filesystem::path(VORLANTH_REGRESSIONS_DIR) / file;
}

TEST(FuzzFindings, EachReplaysWithItsKnownOutcome) {
  for (const TFinding& finding : kFindings) {
    SCOPED_TRACE(finding.File);
    const std::string file = finding.File;
    const auto replay = kReplays.find(file.substr(0, file.find('-')));
    ASSERT_NE(replay, kReplays.end()) << "no replay for the target the name starts with";
    EXPECT_EQ(replay->second(test::ReadFile(FindingPath(file).string())), finding.Outcome);
  }
}

// A finding added to the folder must get its row, or it is never replayed.
TEST(FuzzFindings, EveryFileOfTheFolderHasARow) {
  std::set<std::string> rows;
  for (const TFinding& finding : kFindings) rows.insert(finding.File);
  for (const auto& entry : std::filesystem::directory_iterator(VORLANTH_REGRESSIONS_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name == "README.md" || entry.path().extension() == ".cpp") continue;
    EXPECT_TRUE(rows.contains(name)) << name;
  }
}

}  // namespace
}  // namespace vorlanth
