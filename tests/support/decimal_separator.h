#pragma once

#include "platform/float_text.h"

namespace vorlanth::test {

// Switches the locale's decimal separator for the lifetime of the object.
class TDecimalSeparatorScope {
 public:
  explicit TDecimalSeparatorScope(char separator) : FSaved(FormatSettings.DecimalSeparator) {
    FormatSettings.DecimalSeparator = separator;
  }
  TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
  TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;
  ~TDecimalSeparatorScope() { FormatSettings.DecimalSeparator = FSaved; }

 private:
  char FSaved;
};

}  // namespace vorlanth::test
