#pragma once

#include <string>

#include "metadata/core/exceptions.h"
#include "metadata/image/head_cleaning.h"
#include "metadata/jpeg/jpeg_head.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

// The whole cleaned file: the new head and the source from its rest on, or
// the source itself when nothing changed.
inline Bytes CleanedFile(const Bytes& source, const TJPEGHead& head, const TCleanedHead& cleaned) {
  if (!cleaned.Changed) return source;
  Bytes file = cleaned.Bytes;
  file.insert(file.end(), source.begin() + head.RestOffset, source.end());
  return file;
}

// Cleans a file by its head, as the job does, and looks at the result; what
// came of it, in words: "refused: " and the walk's message, "unchanged", or
// "cleaned" when the cleaned file walks again, passes its check and has
// nothing more to give up. Any other outcome names a fault. An exception of
// the cleaning itself passes to the caller: cleaning a walked head never fails.
inline std::string HeadCleaningOutcome(const Bytes& input) {
  TJPEGHead head;
  try {
    head = WalkJPEGHead(input);
  } catch (const EJPEGStructureError& e) {
    return "refused: " + e.Message();
  }
  const TCleanedHead cleaned = CleanJPEGHead(head);
  if (!cleaned.Changed) return "unchanged";
  const Bytes output = CleanedFile(input, head, cleaned);
  TJPEGHead outputHead;
  try {
    outputHead = WalkJPEGHead(output);
  } catch (const EJPEGStructureError& e) {
    return "cleaned file refused: " + e.Message();
  }
  try {
    CheckCleanedHead(outputHead, head);
  } catch (const EJPEGStructureError& e) {
    return e.Message();
  }
  const TCleanedHead again = CleanJPEGHead(outputHead);
  if (again.Changed && again.Bytes != outputHead.Bytes) return "cleaned again differently";
  return "cleaned";
}

}  // namespace vorlanth::test
