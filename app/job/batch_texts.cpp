/*
 * Builds the texts a batch shows the user: progress and closing lines in Japanese or English
 * through a small snprintf helper, full-stop handling for error boxes, and the box listing outputs
 * that still carry personal data, made line by line from each leak report's classes and the
 * segments that hold them.
 */
#include "app/job/batch_texts.h"

#include <cstdio>

namespace vorlanth {

namespace {

// Room for two numbers of any width besides the text.
template <typename... TArgs>
std::string Format(const char* format, TArgs... args) {
  char buffer[128];
  const int length = std::snprintf(buffer, sizeof buffer, format, args...);
  return std::string(buffer, static_cast<std::size_t>(length));
}

bool IsJapanese(TWindowLanguage language) { return language == TWindowLanguage::wlJapanese; }

}  // namespace

std::string ProgressText(TWindowLanguage language, std::size_t index, std::size_t count) {
  // %3zu pads each number to three columns, so counts up to 999 keep the text from shifting: file
  // 2 of 10 reads "  2 /  10".
  if (IsJapanese(language)) return Format(" 処理中... %3zu / %3zu 件目", index, count);
  return Format(" Cleaning %3zu / %3zu", index, count);
}

std::string ClosingText(TWindowLanguage language, std::size_t processed) {
  if (IsJapanese(language)) return Format(" %3zu 件の画像を処理しました。", processed);
  // Only exactly one takes the singular: 0 photos, 1 photo, 2 photos.
  return Format(" %3zu %s cleaned.", processed, processed == 1 ? "photo" : "photos");
}

std::string ErrorBoxText(std::string_view message) {
  // Every byte of a multi-byte UTF-8 character is above ".", so comparing the
  // last byte ranks the last character as a comparison of code points would.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return std::string(message) + ".";
  return std::string(message);
}

std::string LeftLine(TWindowLanguage language, const TLeftOutput& output) {
  const TWindowTexts& texts = WindowTexts(language);
  std::string classes;
  // Classes follow the AllLeakClasses order, so every line reads alike; a class the output lacks
  // is skipped, and an output with no class gives only "name: ".
  for (std::size_t i = 0; i < AllLeakClasses.size(); ++i) {
    if (!output.Left.Has(AllLeakClasses[i])) continue;
    std::string segments;
    for (const std::string& segment : output.Left.SegmentsWith(AllLeakClasses[i])) {
      // Segments come in the order SegmentsWith gives, each named in the window's language and
      // joined with commas.
      segments += (segments.empty() ? "" : ", ") + std::string(SegmentName(language, segment));
    }
    classes += (classes.empty() ? "" : texts.ListSeparator) + std::string(texts.ClassNames[i]) + " (" + segments + ")";
  }
  return output.FileName + ": " + classes;
}

std::string LeftBoxText(TWindowLanguage language, const std::vector<TLeftOutput>& outputs) {
  const TWindowTexts& texts = WindowTexts(language);
  std::string text = std::string(texts.LeftIntro) + "\n";
  for (const TLeftOutput& output : outputs) text += "\n" + LeftLine(language, output);
  // Blank lines set the list apart from the intro and from the closing question.
  return text + "\n\n" + texts.LeftQuestion;
}

}  // namespace vorlanth
