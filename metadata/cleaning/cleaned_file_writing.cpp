/*
 * Writes a cleaned file into an output stream and then checks what landed there. WriteLayout
 * either copies the source whole, when nothing changed, or replays the cleaned pieces in order:
 * made bytes from memory, source ranges through CopyRangeFrom. The check then reads back from the
 * output, not from the source. For a changed JPEG it reads the new head plus the copied bytes up
 * to the end of the first scan header, walks them and passes them to CheckCleanedHead. For an
 * unchanged one it compares the start of the copy with the source head's bytes. Writing must come
 * first, since each check reads what was written.
 */
#include "metadata/cleaning/cleaned_file_writing.h"

#include <cstdint>
#include <span>
#include <vector>

#include "metadata/cleaning/cleaned_head_check.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

void WritePieces(TFileStream& source, const TCleanedHead& cleaned, TFileStream& output) {
  const std::span<const std::uint8_t> made(cleaned.Bytes);
  for (const TFilePiece& piece : cleaned.Pieces) {
    if (piece.Made) {
      // Made pieces are ranges of cleaned.Bytes, so Offset and Size index that buffer and Size
      // must be set for them.
      output.WriteBuffer(made.subspan(static_cast<std::size_t>(piece.Offset), static_cast<std::size_t>(*piece.Size)));
    } else {
      // A source range without a Size runs to the source's end: from offset 1000 of a 5000-byte
      // source, 4000 bytes are copied.
      output.CopyRangeFrom(source, piece.Offset, piece.Size.value_or(source.Size() - piece.Offset));
    }
  }
}

// The new head is the first piece, whole; the first range of the source
// behind it holds the first SOS. Reading the whole head back would only
// give again what is in memory.
void CheckWrittenHead(const TJPEGHead& head, const TCleanedHead& cleaned, const TCleaningRules& rules,
                      TFileStream& output) {
  std::vector<std::uint8_t> outputHead(cleaned.Bytes);
  const std::size_t written = outputHead.size();
  // The output holds, after the made bytes, the first source range, which starts at
  // Pieces[1].Offset; only as much as reaches head.ScanHeaderEnd is read, e.g. a range from 620
  // with the scan header ending at 700 reads 80 bytes. at(1) throws when the plan has no second
  // piece.
  outputHead.resize(written + static_cast<std::size_t>(head.ScanHeaderEnd - cleaned.Pieces.at(1).Offset));
  // Reads from the output just behind the made bytes, so what is walked is what the file holds.
  output.ReadBufferAt(static_cast<std::int64_t>(written), outputHead.data() + written, outputHead.size() - written);
  CheckCleanedHead(WalkJPEGHead(outputHead), head, rules);
}

void CheckCopy(const TJPEGHead& head, TFileStream& output) {
  std::vector<std::uint8_t> copied(head.Bytes.size());
  output.ReadBufferAt(0, copied.data(), copied.size());
  // Only the first head.Bytes.size() bytes of the copy are compared; the rest is not read.
  if (copied != head.Bytes) throw EWriteError("Cannot write \"" + output.FileName() + "\". The copy is not its source");
}

void WriteLayout(TFileStream& source, const TCleanedHead& cleaned, TFileStream& output) {
  // An unchanged plan means the output is the source itself, so its pieces are not used.
  if (cleaned.Changed) {
    WritePieces(source, cleaned, output);
  } else {
    output.CopyWholeFrom(source);
  }
}

}  // namespace

void CheckWrittenJPEGFile(const TJPEGHead& head, const TCleanedHead& cleaned, const TCleaningRules& rules,
                          TFileStream& output) {
  if (cleaned.Changed) {
    CheckWrittenHead(head, cleaned, rules, output);
  } else {
    CheckCopy(head, output);
  }
}

void WriteCleanedFile(TFileStream& source, const TJPEGHead& head, const TCleanedHead& cleaned,
                      const TCleaningRules& rules, TFileStream& output) {
  WriteLayout(source, cleaned, output);
  CheckWrittenJPEGFile(head, cleaned, rules, output);
}

// The format's layout, not CheckCleanedHead, checks what was written.
void WriteCleanedFile(TFileStream& source, const TPictureLayout& layout, const TCleanedHead& cleaned,
                      const TCleaningRules& rules, TFileStream& output) {
  WriteLayout(source, cleaned, output);
  layout.CheckWritten(output, cleaned, rules);
}

}  // namespace vorlanth
