#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlanth::test {

// A chain of folders below base whose deepest has a path just shorter than
// length, so that a name in it can make a path longer than the system
// opens (PATH_MAX). The chain is made and removed through handles, since
// such paths cannot be opened; base itself stays.
class TDeepFolder {
 public:
  static constexpr std::size_t kLevelLength = 100;

  TDeepFolder(const std::string& base, std::size_t length) : FPath(base) {
    int folder = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (folder >= 0 && FPath.size() + 1 + kLevelLength < length) {
      FHandles.push_back(folder);
      if (::mkdirat(folder, Level().c_str(), 0700) != 0) break;
      folder = ::openat(folder, Level().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      FPath += "/" + Level();
    }
    if (folder < 0 || FPath.size() + 1 + 2 * kLevelLength < length) {
      throw std::runtime_error("cannot make a deep folder in " + base);
    }
    FHandles.push_back(folder);
  }
  ~TDeepFolder() {
    if (FHandles.size() > 1) {
      RemoveContents(FHandles[1]);
      ::unlinkat(FHandles[0], Level().c_str(), AT_REMOVEDIR);
    }
    for (const int handle : FHandles) ::close(handle);
  }
  TDeepFolder(const TDeepFolder&) = delete;
  TDeepFolder& operator=(const TDeepFolder&) = delete;

  // The path of the deepest folder.
  const std::string& Path() const { return FPath; }

  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const int file = ::openat(FHandles.back(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool written = file >= 0 && ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (file >= 0) ::close(file);
    if (!written) throw std::runtime_error("cannot write " + name + " in the deep folder");
  }

  // The names in the deepest folder.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    ForEachEntry(FHandles.back(), [&](const dirent& entry) { names.push_back(entry.d_name); });
    return names;
  }

 private:
  template <typename TVisit>
  static void ForEachEntry(int folder, TVisit visit) {
    DIR* listing = ::fdopendir(::dup(folder));
    if (listing == nullptr) return;
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") visit(*entry);
    }
    ::closedir(listing);
  }

  static std::string Level() { return std::string(kLevelLength, 'd'); }

  static void RemoveContents(int folder) {
    ForEachEntry(folder, [folder](const dirent& entry) {
      if (entry.d_type == DT_DIR) {
        const int inner = ::openat(folder, entry.d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (inner >= 0) {
          RemoveContents(inner);
          ::close(inner);
        }
        ::unlinkat(folder, entry.d_name, AT_REMOVEDIR);
      } else {
        ::unlinkat(folder, entry.d_name, 0);
      }
    });
  }

  std::string FPath;
  // The handles of base and of each level below it.
  std::vector<int> FHandles;
};

}  // namespace vorlanth::test
