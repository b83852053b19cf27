#pragma once

#include <exception>
#include <string>

#include "app/job/batch_plan.h"
#include "app/job/file_list.h"
#include "app/job/window_texts.h"

namespace vorlanth {

// The kinds of failure of the job that a window tells in its own words.
enum class TFailureKind {
  fkUnknown,
  fkNotJPEG,        // empty, or not a JPEG file at all
  fkDamaged,        // a JPEG file whose structure cannot be cleaned
  fkCheckFailed,    // the cleaned file failed its check and was not written
  fkCannotRead,     // the file could not be opened or read
  fkCannotWrite,    // the output or its folder could not be written
  fkOutputNotOurs,  // the output's name holds a link, a folder or another user's file
  fkChanged,        // the file changed while it was cleaned
  fkCancelled,      // the user stopped the work
};

// The kind of a failure, told by the class of its exception and, where a
// class carries several kinds, by the library's text in its message.
TFailureKind FailureKind(const std::exception& failure);

// The failure as the window's error box tells it, without the file's name:
// in Japanese the text of its kind, in English (the library's language) and
// for a kind not known the library's message as it stands.
std::string FailureText(TWindowLanguage language, const std::exception& failure);

// Why the batch refused a name, as the window's error box tells it: in
// Japanese the text of its kind, without the name; in English the batch's
// own message.
std::string RefusalText(TWindowLanguage language, const TPlannedName& planned);

// A dropped folder (or one below it) that could not be read, as the
// window's error box tells it: in Japanese one text for every reason, in
// English the system's reason.
std::string FolderFailureText(TWindowLanguage language, const TFileList::TFailure& failure);

}  // namespace vorlanth
