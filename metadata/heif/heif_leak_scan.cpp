/*
 * Lists what a HEIF file may reveal: each top-level box as a region in file order, with every
 * non-picture item reported right after the box holding the start of its data. THEIFScan::Run
 * parses with ReadHEIFSource; if that fails, the whole stream goes to ScanAfterChunks as damage
 * instead. Item contents are read with a bound and routed by role to the Exif or XMP scanner.
 */
#include "metadata/heif/heif_leak_scan.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/core/file_kind.h"
#include "metadata/core/messages.h"
#include "metadata/heif/heif_layout.h"
#include "metadata/scan/chunk_scan.h"
#include "metadata/scan/finding_sink.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

// The most of one item read into memory, as ReadChunkForScan bounds a chunk.
constexpr std::int64_t kMaxItemRead = 64 << 20;

class THEIFScan {
 public:
  explicit THEIFScan(TStream& stream) : FStream(stream) {}

  TLeakReport Run() {
    TFileSignature first{};
    // A stream without a HEIF signature throws here, before the fallback that turns parse failures
    // into damage.
    if (!IsHEIFSignature(ReadFileSignature(FStream, first))) throw EPictureStructureError(messages::SNotHEIFFile);
    THEIFSource source;
    try {
      source = ReadHEIFSource(FStream);
    } catch (const EPictureStructureError& e) {
      // The whole stream, from 0 to its size, becomes one damaged stretch carrying the parse
      // error's message.
      ScanAfterChunks(FStream, e.Message(), 0, FStream.Size(), FStream.Size(), FReport);
      return std::move(FReport);
    }
    // The items that are no picture, by where their data starts; each
    // follows the top-level box that holds that start.
    std::vector<std::pair<THEIFRange, const THEIFItem*>> items;
    for (const THEIFItem& item : source.Meta.Items) {
      if (HEIFItemRole(source.Meta, item) != THEIFItemRole::hrPicture)
        items.emplace_back(HEIFItemPlace(source, item), &item);
    }
    // Stable, so items with the same start keep iinf order; items with no place of their own start
    // at their infe box and so follow the meta box.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first.Offset < b.first.Offset; });
    auto next = items.begin();
    for (const THEIFBox& box : source.Boxes) {
      const std::string kind = TypeText(box.Type);
      const TFindingSink sink = AddRegion(FReport, box.Offset, box.Size, kind, kind);
      if (box.Type == "uuid") sink.Add(TLeakClass::lcText, "data not understood", ByteCountText(box.Size));
      if (box == source.Meta.Box) {
        for (const THEIFBox& property : source.Meta.Properties) {
          if (property.Type == "udes") UserDescription(source.Meta, property, sink.Within("udes"));
        }
      }
      // next only advances, so each item is listed once, under the first box whose end lies past
      // its start.
      for (; next != items.end() && next->first.Offset < box.End(); ++next)
        Item(source.Meta, *next->second, next->first);
    }
    return std::move(FReport);
  }

 private:
  // A user description: its language, then the name, description and tags
  // a person gave the picture, each NUL-terminated after version and flags.
  static void UserDescription(const THEIFMeta& meta, const THEIFBox& property, const TFindingSink& sink) {
    // Reads after the box header; Skip(4) passes version and flags.
    THEIFFieldReader fields(meta.BytesOf(property).subspan(static_cast<std::size_t>(property.HeaderSize)), "udes");
    std::vector<std::string> texts;
    try {
      fields.Skip(4);
      for (const char* name : {"language", "name", "description", "tags"}) {
        texts.push_back(fields.ReadText());
        if (!IsBlank(texts.back())) sink.Add(TLeakClass::lcText, name, texts.back());
      }
    } catch (const EPictureStructureError&) {
      // Texts read before the failure still go to AddTextClues.
      sink.Add(TLeakClass::lcText, "damaged structure", ByteCountText(property.Size));
    }
    AddTextClues(texts, sink);
  }

  void Item(const THEIFMeta& meta, const THEIFItem& item, const THEIFRange& place) {
    const THEIFItemRole role = HEIFItemRole(meta, item);
    const std::string kind = item.Kind();
    const TFindingSink sink = AddRegion(FReport, place.Offset, place.Size, kind, kind);
    // Thumbnails are reported by size only and never read.
    if (role == THEIFItemRole::hrThumbnail) {
      sink.Add(TLeakClass::lcPicture, "thumbnail", ByteCountText(place.Size));
      return;
    }
    std::vector<std::uint8_t> data;
    try {
      // Bounded by kMaxItemRead; an item too large or placed elsewhere becomes a damage finding
      // instead of ending the scan.
      data = ReadHEIFItem(FStream, meta, item.Id, kMaxItemRead);
    } catch (const EPictureStructureError& e) {
      sink.Add(TLeakClass::lcText, "damaged structure", e.Message());
      return;
    }
    if (role == THEIFItemRole::hrExif) {
      const auto tiff = HEIFExifTiff(data);
      const TFindingSink exif = sink.Within("Exif");
      if (tiff) {
        ScanExifBlock(*tiff, exif);
      } else {
        exif.Add(TLeakClass::lcText, "damaged structure", messages::SDamageNoTiffData);
      }
    } else if (item.IsXMP()) {
      ScanXMPPacket(data, sink.Within("XMP"));
    } else {
      sink.Add(TLeakClass::lcText, "data not understood", ByteCountText(static_cast<long long>(data.size())));
    }
  }

  TStream& FStream;
  TLeakReport FReport;
};

}  // namespace

TLeakReport ScanHEIFForLeaks(TStream& stream) { return THEIFScan(stream).Run(); }

}  // namespace vorlanth
