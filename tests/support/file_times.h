#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>

namespace vorlanth::test {

// A file's access and modification times as the system keeps them.
struct TStatTimes {
  timespec Accessed;
  timespec Modified;
};

inline TStatTimes StatTimes(const std::string& fileName) {
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0) throw std::runtime_error("cannot stat " + fileName);
  return {info.st_atim, info.st_mtim};
}

inline void SetStatTimes(const std::string& fileName, const TStatTimes& times) {
  const timespec both[2] = {times.Accessed, times.Modified};
  if (::utimensat(AT_FDCWD, fileName.c_str(), both, 0) != 0)
    throw std::runtime_error("cannot set times of " + fileName);
}

inline bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Times long past, with nanoseconds that no clock reading would give, so a
// file that kept them did so because it was told.
inline TStatTimes OddTimes() { return {{1234567890, 123456789}, {1111111111, 987654321}}; }

}  // namespace vorlanth::test
