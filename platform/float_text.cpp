/*
 * Converts doubles to and from text with a configurable decimal separator. FloatToStr lets
 * snprintf round to 15 significant digits in exponent form. It takes the digits and the exponent
 * out of that text and lays them out in fixed or scientific notation. TryStrToFloat checks the
 * text against its own grammar while rebuilding it with a point, then leaves the value to
 * from_chars. StrToFloat raises when that fails.
 */
#include "platform/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/exceptions.h"

namespace vorlanth {

// The default arguments read this object at each call, so a change takes effect on the next
// conversion.
TFormatSettings FormatSettings;

namespace {

constexpr int kSignificantDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FloatToStr(double value, const TFormatSettings& settings) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  // "%.14e" gives exactly 15 significant digits, rounded, with the exponent apart.
  char buffer[32];
  // Example: 1234.5 prints as "1.23450000000000e+03"; the exponent is 3 and the digits trim to
  // "12345".
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, value);
  const std::string_view text(buffer);
  const std::size_t exponentAt = text.find('e');
  const int exponent = std::atoi(buffer + exponentAt + 1);
  const bool negative = text[0] == '-';
  std::string digits;
  for (char c : text.substr(0, exponentAt)) {
    if (IsDigit(c)) digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string result = negative ? "-" : "";
  // Example: 1.5e-6 has exponent -6 and becomes "1.5E-6"; 1e20 becomes "1E20".
  if (exponent >= kSignificantDigits || exponent < -5) {
    result += digits[0];
    if (digits.size() > 1) result += settings.DecimalSeparator + digits.substr(1);
    result += 'E' + std::to_string(exponent);
  } else if (exponent < 0) {
    result += '0';
    result += settings.DecimalSeparator;
    // Example: 0.00125 has exponent -3 and digits "125", giving "0" and the separator, two zeros,
    // then "125".
    result.append(static_cast<std::size_t>(-exponent - 1), '0');
    result += digits;
  } else {
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // Example: 1500 has exponent 3 and digits "15", so integerDigits is 4 and two zeros are padded
    // on.
    if (digits.size() <= integerDigits) {
      result += digits;
      result.append(integerDigits - digits.size(), '0');
    } else {
      // Example: 1234.5 splits into "1234", the separator, and "5".
      result += digits.substr(0, integerDigits);
      result += settings.DecimalSeparator;
      result += digits.substr(integerDigits);
    }
  }
  return result;
}

bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& settings) {
  std::size_t i = 0;
  const std::size_t end = text.find_last_not_of(' ') + 1;  // 0 for an all-blank text
  while (i < end && text[i] == ' ') ++i;
  // Rebuilt in the form from_chars reads: sign, digits, point, exponent.
  std::string plain;
  if (i < end && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool anyDigit = false;
  for (; i < end && IsDigit(text[i]); ++i, anyDigit = true) plain += text[i];
  if (i < end && text[i] == settings.DecimalSeparator) {
    plain += '.';
    for (++i; i < end && IsDigit(text[i]); ++i, anyDigit = true) plain += text[i];
  }
  // A sign alone or a separator alone fails; "5" followed by the separator, or the separator
  // followed by "5", both pass.
  if (!anyDigit) return false;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < end && (text[i] == '-' || text[i] == '+')) plain += text[i++];
    // An exponent needs a digit after its optional sign, so "1e" and "1e+" fail.
    if (i == end || !IsDigit(text[i])) return false;
    for (; i < end && IsDigit(text[i]); ++i) plain += text[i];
  }
  // Anything left over fails, such as a second separator or a blank between digits.
  if (i != end) return false;
  double parsed = 0;
  const auto [last, error] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  // Magnitudes from_chars cannot represent come back as an error and are refused, and value stays
  // untouched.
  if (error != std::errc() || last != plain.data() + plain.size()) return false;
  value = parsed;
  return true;
}

double StrToFloat(std::string_view text, const TFormatSettings& settings) {
  double value = 0;
  if (!TryStrToFloat(text, value, settings)) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  }
  return value;
}

}  // namespace vorlanth
