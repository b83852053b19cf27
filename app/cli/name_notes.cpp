#include "app/cli/name_notes.h"

#include "app/cli/cli_texts.h"
#include "app/job/refusal_texts.h"

namespace vorlanth {

bool TellNoFile(const std::string& name, const TSourceLook& look, bool recursiveHelps, TProgressLine& err) {
  switch (look.Kind) {
    case TSourceKind::skFolder:
      err.WriteLine(ProgramLine(FolderPassedText(name, recursiveHelps)));
      return false;
    case TSourceKind::skSpecial:
      err.WriteLine(ProgramLine(SpecialFilePassedText(name, look.Status.type())));
      return false;
    case TSourceKind::skMissing:
      err.WriteLine(ProgramLine(NoSuchFileText(name)));
      return true;
    case TSourceKind::skUnreachable:
      err.WriteLine(ProgramLine(UnreachableText(name, look.Error)));
      return true;
    case TSourceKind::skFile:
      break;
  }
  return false;
}

}  // namespace vorlanth
