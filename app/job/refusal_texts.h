#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace vorlanth {

// Why a batch does not clean a file, in the words both front ends show:
// each begins with the file's name as given.

// "y.jpg: not cleaned: its output y_Ex.jpg is also a photo of this batch"
std::string OutputIsInBatchText(std::string_view name, std::string_view output);
// "x.jpg: not cleaned: x.JPG of this batch has the same output x_Ex.jpg"
std::string SharedOutputText(std::string_view name, std::string_view other, std::string_view output);
// "x.jpg: read-only file, not replaced"
std::string ReadOnlyText(std::string_view name);
// "x.jpg: path too long to open (4200 bytes)", or the system's reason for
// not looking at the file.
std::string UnreachableText(std::string_view name, const std::error_code& error);

}  // namespace vorlanth
