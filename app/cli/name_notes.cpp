/*
 * Turns a look at a named path that found no regular file into a note or failure line on standard
 * error, together with whether it counts as a failure.
 */
#include "app/cli/name_notes.h"

#include "app/cli/cli_texts.h"
#include "app/job/refusal_texts.h"

namespace vorlanth {

TNoFileNote NoFileNote(const std::string& name, const TSourceLook& look, bool recursiveHelps) {
  switch (look.Kind) {
    case TSourceKind::skFolder:
      return {FolderPassedText(name, recursiveHelps), false};
    case TSourceKind::skSpecial:
      return {SpecialFilePassedText(name, look.Status.type()), false};
    case TSourceKind::skMissing:
      return {NoSuchFileText(name), true};
    case TSourceKind::skUnreachable:
      return {UnreachableText(name, look.Error), true};
    case TSourceKind::skFile:
      break;
  }
  // skFile gives an empty text and no failure, so TellNoFile writes nothing and returns false.
  return {};
}

bool TellNoFile(const std::string& name, const TSourceLook& look, bool recursiveHelps, TProgressLine& err) {
  const TNoFileNote note = NoFileNote(name, look, recursiveHelps);
  if (!note.Text.empty()) err.WriteLine(ProgramLine(note.Text));
  return note.Failure;
}

}  // namespace vorlanth
