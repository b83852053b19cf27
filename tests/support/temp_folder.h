#pragma once

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/memory_stream.h"
#include "platform/utf8_path.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

// A new empty folder below the system's temporary folder, removed with all
// it holds when the object goes.
class TTempFolder {
 public:
  // A random name the system does not hold yet, private to the user as
  // mkdtemp would make it, on any system.
  TTempFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100 && FPath.empty(); ++attempt) {
      const std::filesystem::path candidate = base / ("vorlanth-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) FPath = candidate;
    }
    if (FPath.empty()) throw std::runtime_error("cannot make a temporary folder below " + base.string());
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all);
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // Names in UTF-8, as the project's own code takes them on every system,
  // with the system's own separators.
  std::string PathOf(const std::string& name) const { return Utf8String((FPath / Utf8Path(name)).make_preferred()); }

  // The names in the folder (or in one of its subfolders), sorted.
  std::vector<std::string> Names(const std::string& subfolder = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FPath / Utf8Path(subfolder))) {
      names.push_back(Utf8String(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path FPath;
};

inline void WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  TMemoryStream(bytes).SaveToFile(fileName);
}

}  // namespace vorlanth::test
