#pragma once

#include <cstddef>
#include <string_view>

#include "app/job/code_page.h"
#include "app/job/path_style.h"

namespace vorlanth {

// The position of the last byte of text that is one of delimiters and a
// character of its own (not the second byte of a two-byte character);
// npos when there is none.
std::size_t LastDelimiter(std::string_view delimiters, std::string_view text, const TCodePage& codePage);

// Where the extension of path begins: at its last "." when no folder
// delimiter follows that dot, else at the end (no extension).
std::size_t ExtensionStart(std::string_view path, const TPathStyle& style = TPathStyle::System(),
                           const TCodePage& codePage = TCodePage::System());

// The folder part of path with its final delimiter; empty for a bare name.
std::string_view ExtractFilePath(std::string_view path, const TPathStyle& style = TPathStyle::System(),
                                 const TCodePage& codePage = TCodePage::System());

// The part of path after its folder part: the file's own name.
std::string_view ExtractFileName(std::string_view path, const TPathStyle& style = TPathStyle::System(),
                                 const TCodePage& codePage = TCodePage::System());

}  // namespace vorlanth
