#include "app/job/output_name.h"

#include "app/job/file_name_parts.h"

namespace vorlanth {

namespace {

constexpr std::string_view kOutputSuffix = "_Ex";

bool EndsWithOutputSuffix(std::string_view base, const TCodePage& codePage) {
  if (!base.ends_with(kOutputSuffix)) return false;
  // "\x83_Ex" in Shift-JIS is a katakana letter followed by "Ex", not "_Ex".
  return !codePage.IsTrailByte(base, base.size() - kOutputSuffix.size());
}

// Only "A" to "Z" change, and only where they stand as characters of their
// own: the second byte of a two-byte character may lie in that range too.
std::string LowerCaseAscii(std::string_view text, const TCodePage& codePage) {
  std::string lower(text);
  for (std::size_t i = 0; i < lower.size(); i += codePage.CharLength(lower, i)) {
    if (lower[i] >= 'A' && lower[i] <= 'Z') lower[i] = static_cast<char>(lower[i] - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::string OutputFileName(std::string_view source, bool overwrite, const TPathStyle& style,
                           const TCodePage& codePage) {
  const std::size_t extensionStart = ExtensionStart(source, style, codePage);
  const std::string_view base = source.substr(0, extensionStart);
  if (overwrite || EndsWithOutputSuffix(base, codePage)) return std::string(source);
  return std::string(base) + std::string(kOutputSuffix) + LowerCaseAscii(source.substr(extensionStart), codePage);
}

}  // namespace vorlanth
