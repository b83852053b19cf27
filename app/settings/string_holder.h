#pragma once

#include <string>
#include <vector>

#include "platform/object.h"

namespace vorlanth {

// A component that only holds lines of text for the window.
class TStringHolder : public TObject {
 public:
  const std::vector<std::string>& Strings() const { return FStrings; }
  void SetStrings(const std::vector<std::string>& value) { FStrings = value; }

 private:
  std::vector<std::string> FStrings;
};

}  // namespace vorlanth
