#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlanth {

// Comma text, the list format of the class library's string lists.
//
// Splitting: items are separated by a comma or by blanks (character codes 0
// to 32); blanks around a comma belong to no item. An item that starts with a
// double quote runs to the next lone quote, may hold commas and blanks, and
// gives a doubled quote as one quote. A comma at the very end adds an empty item.
std::vector<std::string> SplitCommaText(std::string_view text);

// Joining: items separated by commas; an item holding a blank, a comma or a
// double quote is quoted (its quotes doubled). A single empty item gives "",
// so that it survives a split.
std::string JoinCommaText(const std::vector<std::string>& items);

}  // namespace vorlanth
