#include <algorithm>
#include <string_view>

#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"
#include "metadata/scan/vendor_blocks.h"

namespace vorlanth {

namespace {

using namespace std::string_view_literals;

// "FLIR\0", a format byte, the piece's number and the number of the last piece.
constexpr std::string_view kFLIRSignature = "FLIR\0"sv;
constexpr std::size_t kFLIRPieceHeader = 8;
constexpr std::string_view kGoProSignature = "GoPro\0"sv;
// Canon's CIFF heap: byte order, header length, then this at offset 6.
constexpr std::string_view kCIFFType = "HEAPJPGM"sv;
constexpr std::size_t kCIFFTypeAt = 6;
// Motion JPEG's APP0 field information: the frame's polarity and field
// sizes, nothing about the person.
constexpr std::string_view kAVI1Signature = "AVI1"sv;

bool HasAt(std::span<const std::uint8_t> data, std::size_t at, std::string_view text) {
  return data.size() >= at + text.size() && std::equal(text.begin(), text.end(), data.begin() + at, [](char a, auto b) {
           return static_cast<std::uint8_t>(a) == b;
         });
}

}  // namespace

void ReportUnreadVendorData(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  // Makers keep positions, serial numbers, dates and pictures in their own
  // blocks: one this scan cannot read is reported as holding them all.
  constexpr std::string_view kName = "vendor data not read";
  sink.Add(TLeakClass::lcLocation, kName, "may hold a position");
  sink.Add(TLeakClass::lcDevice, kName, "may hold a serial number");
  sink.Add(TLeakClass::lcTime, kName, "may hold a date");
  sink.Add(TLeakClass::lcPicture, kName, "may hold a picture");
  const auto strings = PrintableStrings(data);
  sink.Add(TLeakClass::lcText, kName,
           strings.empty() ? ByteCountText(static_cast<long long>(data.size())) : JoinedStrings(strings));
  AddTextClues(strings, sink);
}

void TVendorBlocks::Add(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  if (HasAt(data, 0, kFLIRSignature)) {
    if (!FFLIRSink) FFLIRSink = sink;
    if (data.size() < kFLIRPieceHeader || data[6] != FFLIRNextPiece) FFLIRPiecesOutOfOrder = true;
    if (data.size() > kFLIRPieceHeader) FFLIRData.insert(FFLIRData.end(), data.begin() + kFLIRPieceHeader, data.end());
    ++FFLIRNextPiece;
  } else if (HasAt(data, 0, kGoProSignature)) {
    ScanGoProBlock(data.subspan(kGoProSignature.size()), sink);
  } else if (HasAt(data, kCIFFTypeAt, kCIFFType)) {
    ScanCIFFBlock(data, sink);
  } else if (!HasAt(data, 0, kAVI1Signature)) {
    ReportUnreadVendorData(data, sink);
  }
}

void TVendorBlocks::Finish() const {
  if (!FFLIRSink) return;
  // Pieces missing or out of order leave records where the directory does
  // not say; those it points past the data are reported unread.
  if (FFLIRPiecesOutOfOrder) FFLIRSink->Add(TLeakClass::lcText, "FLIR data", "pieces missing or out of order");
  ScanFLIRData(FFLIRData, *FFLIRSink);
}

}  // namespace vorlanth
