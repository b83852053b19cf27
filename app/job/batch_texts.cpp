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

}  // namespace

std::string ProgressText(std::size_t index, std::size_t count) {
  return Format(" 処理中... %3zu / %3zu 件目", index, count);
}

std::string ClosingText(std::size_t processed) { return Format(" %3zu 件の画像を処理しました。", processed); }

std::string ErrorBoxText(std::string_view message) {
  // Every byte of a multi-byte UTF-8 character is above ".", so comparing the
  // last byte ranks the last character as a comparison of code points would.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return std::string(message) + ".";
  return std::string(message);
}

}  // namespace vorlanth
