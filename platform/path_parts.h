#pragma once

#include <string>
#include <string_view>

namespace vorlanth {

// The characters that end a path's folder part on the system built for:
// "/" on POSIX systems; "\", "/" and a drive's ":" on Windows.
std::string_view SystemFolderDelimiters();

// Where the name of the file begins in path (0 when it has no folder part).
std::size_t FileNameStart(std::string_view path);

// The folder that holds path's file, to open or to name in a message: "."
// for a bare name, the root or the drive itself ("/", "C:\", "C:") when the
// file lies there.
std::string FolderOfFile(std::string_view path);

}  // namespace vorlanth
