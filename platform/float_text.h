#pragma once

#include <string>
#include <string_view>

namespace vorlanth {

// The locale conventions that number texts follow.
struct TFormatSettings {
  char DecimalSeparator = '.';
};

// The settings every conversion without an explicit settings argument uses;
// the program keeps the point, tests switch it to see the locale's effect.
extern TFormatSettings FormatSettings;

// The general format: at most 15 significant digits, no trailing zeros; fixed
// notation while the value has at most 15 integer digits and is at least
// 0.00001 in size, otherwise scientific ("1.5E-6", "1E20"). NAN, INF, -INF
// for the special values.
std::string FloatToStr(double value, const TFormatSettings& settings = FormatSettings);

// Accepts blanks around an optional sign, digits with at most one decimal
// separator, and an optional exponent ("E" or "e", optional sign, digits).
// Fails for anything else and for values a double cannot hold (beyond its
// range, or below its smallest normal size).
bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& settings = FormatSettings);
// As above, raising EConvertError ("'TEXT' is not a valid floating point value").
double StrToFloat(std::string_view text, const TFormatSettings& settings = FormatSettings);

}  // namespace vorlanth
