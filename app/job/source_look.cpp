/*
 * Classifies what a name stands for without reading it. A first look does not follow a symbolic
 * link; only a link costs a second look, which follows it to its target. Errors that mean nothing
 * is there fall through to KindOf, which decides from the returned status; any other error gives
 * skUnreachable with the error kept.
 */
#include "app/job/source_look.h"

#include "platform/utf8_path.h"

namespace vorlanth {

namespace fs = std::filesystem;

namespace {

TSourceKind KindOf(const fs::file_status& status) {
  switch (status.type()) {
    case fs::file_type::regular:
      return TSourceKind::skFile;
    case fs::file_type::directory:
      return TSourceKind::skFolder;
    case fs::file_type::not_found:
      return TSourceKind::skMissing;
    default:
      return TSourceKind::skSpecial;
  }
}

// A file where a folder was expected on the way (ENOTDIR) counts as absence, like ENOENT, not as
// unreachable.
bool MeansNotFound(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

}  // namespace

TSourceLook LookAtSource(const std::string& name) {
  TSourceLook look;
  std::error_code error;
  look.Status = fs::symlink_status(Utf8Path(name), error);
  if (error && !MeansNotFound(error)) return {TSourceKind::skUnreachable, {}, error};
  if (look.Status.type() != fs::file_type::symlink) {
    look.Kind = KindOf(look.Status);
    return look;
  }
  look.Status = fs::status(Utf8Path(name), error);
  if (error && !MeansNotFound(error)) return {TSourceKind::skUnreachable, {}, error};
  look.Kind = KindOf(look.Status);
  return look;
}

}  // namespace vorlanth
