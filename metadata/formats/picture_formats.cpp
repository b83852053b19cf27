/*
 * Sends each picture operation to one format's code, chosen by the file's first bytes. FormatOf
 * checks the signature for PNG, then WebP, then HEIF, and lets everything else fall to the JPEG
 * path, whose reader raises the refusal for a file of no cleaned format. Each public function
 * sniffs the stream again through FormatOf before it dispatches.
 */
#include "metadata/formats/picture_formats.h"

#include <array>
#include <span>

#include "metadata/cleaning/jpeg_layout.h"
#include "metadata/core/file_kind.h"
#include "metadata/heif/heif_boxes.h"
#include "metadata/heif/heif_layout.h"
#include "metadata/heif/heif_leak_scan.h"
#include "metadata/jpeg/jpeg_head.h"
#include "metadata/png/png_chunks.h"
#include "metadata/png/png_layout.h"
#include "metadata/png/png_leak_scan.h"
#include "metadata/webp/webp_chunks.h"
#include "metadata/webp/webp_layout.h"
#include "metadata/webp/webp_leak_scan.h"

namespace vorlanth {

namespace {

enum class TPictureFormat { pfJPEG, pfPNG, pfWebP, pfHEIF };

// JPEG last: its reader names the kind of a file that is no format cleaned.
TPictureFormat FormatOf(TStream& stream) {
  TFileSignature first{};
  const auto bytes = ReadFileSignature(stream, first);
  if (IsPNGSignature(bytes)) return TPictureFormat::pfPNG;
  if (IsWebPSignature(bytes)) return TPictureFormat::pfWebP;
  if (IsHEIFSignature(bytes)) return TPictureFormat::pfHEIF;
  return TPictureFormat::pfJPEG;
}

}  // namespace

void RefuseUnlessPicture(TStream& stream) {
  // Only the JPEG fallback needs checking, since the other three formats were already recognised
  // by their signatures; the JPEG start-of-image check does the refusing.
  if (FormatOf(stream) == TPictureFormat::pfJPEG) RequireStartOfImage(stream);
}

std::unique_ptr<TPictureLayout> ReadPictureLayout(TStream& source) {
  switch (FormatOf(source)) {
    case TPictureFormat::pfPNG:
      return std::make_unique<TPNGLayout>(ReadPNGSource(source));
    case TPictureFormat::pfWebP:
      return std::make_unique<TWebPLayout>(ReadWebPSource(source));
    case TPictureFormat::pfHEIF:
      return std::make_unique<THEIFLayout>(ReadHEIFSource(source));
    case TPictureFormat::pfJPEG:
      break;
  }
  // Reached for pfJPEG, which is the fallback for any signature that is not PNG, WebP or HEIF.
  return std::make_unique<TJPEGLayout>(ReadJPEGHead(source));
}

TLeakReport ScanPictureForLeaks(TStream& stream, const std::optional<TPictureData>& pictureData,
                                const std::optional<TParsedXMPSegment>& parsedXMP) {
  switch (FormatOf(stream)) {
    case TPictureFormat::pfPNG:
      return ScanPNGForLeaks(stream);
    case TPictureFormat::pfWebP:
      return ScanWebPForLeaks(stream);
    case TPictureFormat::pfHEIF:
      return ScanHEIFForLeaks(stream);
    case TPictureFormat::pfJPEG:
      break;
  }
  // Only the JPEG scan receives the pre-read picture data and XMP; the PNG, WebP and HEIF scans
  // take the stream alone.
  return ScanJPEGForLeaks(stream, pictureData, parsedXMP);
}

}  // namespace vorlanth
