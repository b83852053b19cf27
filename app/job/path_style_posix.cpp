/*
 * On this build, paths follow the POSIX style, with "/" alone ending a folder.
 */
#include "app/job/path_style.h"

namespace vorlanth {

const TPathStyle& TPathStyle::System() { return Posix(); }

}  // namespace vorlanth
