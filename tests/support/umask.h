#pragma once

#include <sys/stat.h>

namespace vorlanth::test {

// Sets the umask for one test and puts the old one back.
class TUmask {
 public:
  explicit TUmask(mode_t mask) : FOld(::umask(mask)) {}
  ~TUmask() { ::umask(FOld); }
  TUmask(const TUmask&) = delete;
  TUmask& operator=(const TUmask&) = delete;

 private:
  mode_t FOld;
};

}  // namespace vorlanth::test
