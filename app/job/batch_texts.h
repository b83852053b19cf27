#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlanth {

// The texts in which a batch reports itself to the user.

// " 処理中...   2 /  10 件目": file number index of count is being cleaned.
std::string ProgressText(std::size_t index, std::size_t count);
// "  10 件の画像を処理しました。": the closing count of cleaned files.
std::string ClosingText(std::size_t processed);

// An error message as the error box shows it: with a full stop appended
// when its last character sorts after "." (as a letter or a digit does).
std::string ErrorBoxText(std::string_view message);

}  // namespace vorlanth
