#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/job/window_texts.h"
#include "metadata/scan/leak_report.h"

namespace vorlanth {

// The texts in which a batch reports itself to the user, in the window's
// language.

// " 処理中...   2 /  10 件目": file number index of count is being cleaned.
std::string ProgressText(TWindowLanguage language, std::size_t index, std::size_t count);
// "  10 件の画像を処理しました。": the closing count of cleaned files.
std::string ClosingText(TWindowLanguage language, std::size_t processed);

// An error message as the error box shows it: with a full stop appended
// when its last character sorts after "." (as a letter or a digit does).
std::string ErrorBoxText(std::string_view message);

// An output that still carries personal data, and what the leak scan found.
struct TLeftOutput {
  std::string FileName;
  TLeakReport Left;
};

// "a_Ex.jpg: location (XMP), person (IPTC, XMP)": the output's name and the
// classes it keeps, each with the parts of the file that hold it.
std::string LeftLine(TWindowLanguage language, const TLeftOutput& output);
// The box's text: what it is about, a line for each output, the question.
std::string LeftBoxText(TWindowLanguage language, const std::vector<TLeftOutput>& outputs);

}  // namespace vorlanth
