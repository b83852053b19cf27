/*
 * Presents the cleaned output as a read-only stream built from placed pieces. Each piece either
 * copies bytes from the cleaned head's made buffer or reads a range of the source stream. The
 * constructor takes the pieces once, placed against the source's size, and the view's size is
 * where the last piece ends. Read finds the piece holding the position by binary search and walks
 * forward piece by piece, while writing and resizing throw.
 */
#include "app/job/cleaned_file_view.h"

#include <algorithm>
#include <cstring>

#include "platform/exceptions.h"

namespace vorlanth {

TCleanedFileView::TCleanedFileView(const TCleanedHead& cleaned, TStream& source)
    : FMade(cleaned.Bytes), FSource(source), FPieces(cleaned.PlacedPieces(source.Size())) {
  // An empty piece list leaves the size at zero.
  if (!FPieces.empty()) FSize = FPieces.back().At + FPieces.back().Size;
}

std::size_t TCleanedFileView::Read(void* buffer, std::size_t count) {
  auto* into = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  // The first piece that ends after the position.
  auto piece = std::upper_bound(FPieces.begin(), FPieces.end(), FPosition,
                                [](std::int64_t at, const TPlacedPiece& p) { return at < p.At + p.Size; });
  // The loop stops when count bytes are done, the pieces run out, or a gap lies before the next
  // piece's start.
  for (; done < count && piece != FPieces.end() && FPosition >= piece->At; ++piece) {
    const std::int64_t inPiece = FPosition - piece->At;
    const auto wanted = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(count - done), piece->Size - inPiece));
    std::size_t passed = wanted;
    if (piece->Made) {
      std::memcpy(into + done, FMade.data() + piece->From + inPiece, wanted);
    } else {
      // The source is repositioned for every piece, since it is read at its own positions.
      FSource.SetPosition(piece->From + inPiece);
      passed = FSource.Read(into + done, wanted);
    }
    FPosition += static_cast<std::int64_t>(passed);
    done += passed;
    // A short source read ends the whole read, and only what was passed is counted.
    if (passed < wanted) break;
  }
  return done;
}

std::size_t TCleanedFileView::Write(const void*, std::size_t) {
  throw EWriteError("A cleaned file's view is read only");
}

std::int64_t TCleanedFileView::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekKeptPosition(FPosition, offset, origin);
}

void TCleanedFileView::SetSize(std::int64_t) { throw EWriteError("A cleaned file's view is read only"); }

}  // namespace vorlanth
