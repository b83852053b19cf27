#pragma once

#include <string>
#include <string_view>

#include "app/job/code_page.h"
#include "app/job/path_style.h"

namespace vorlanth {

// The name under which the cleaned picture of source is saved: source with
// "_Ex" put before its extension, which is lower-cased ("IMG_0001.JPG" gives
// "IMG_0001_Ex.jpg"); source itself when its name without extension already
// ends with "_Ex" (case-sensitive), or when overwrite is asked for.
std::string OutputFileName(std::string_view source, bool overwrite, const TPathStyle& style = TPathStyle::System(),
                           const TCodePage& codePage = TCodePage::System());

}  // namespace vorlanth
