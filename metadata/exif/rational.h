#pragma once

#include <cstdint>

namespace vorlanth {

// A TIFF fraction. The bits are shared by the unsigned and the signed kind;
// readers of the signed kind reinterpret them.
struct TRationalValue {
  std::uint32_t Numerator = 0;
  std::uint32_t Denominator = 0;

  friend bool operator==(const TRationalValue&, const TRationalValue&) = default;
};

// A denominator of 0 marks a value that is not there.
inline bool IsMissingRational(const TRationalValue& value) { return value.Denominator == 0; }

}  // namespace vorlanth
