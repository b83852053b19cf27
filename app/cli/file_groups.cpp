#include "app/cli/file_groups.h"

#include <sys/stat.h>

#include <filesystem>
#include <numeric>
#include <system_error>
#include <unordered_map>

#include "app/job/output_name.h"

namespace vorlanth {

namespace fs = std::filesystem;

namespace {

// One spelling for every path that names the same file; the file need not
// exist yet (an output), only its folder.
std::string CanonicalKey(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  if (error) return path;
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return (error ? absolute.lexically_normal() : resolved).string();
}

// CanonicalKey with each folder resolved once: a batch holds many files of
// few folders, and resolving costs a system call per path component.
class TFileKeys {
 public:
  std::string Key(const std::string& path) {
    const fs::path spelled(path);
    const fs::path name = spelled.filename();
    struct stat info {};
    const bool isLink = ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    if (isLink || name.empty() || name == "." || name == "..") return CanonicalKey(path);
    const std::string folder = spelled.parent_path().string();
    const auto [known, isNew] = FFolders.try_emplace(folder);
    if (isNew) known->second = CanonicalKey(folder.empty() ? "." : folder);
    return (fs::path(known->second) / name).string();
  }

 private:
  std::unordered_map<std::string, std::string> FFolders;
};

class TDisjointSets {
 public:
  explicit TDisjointSets(std::size_t count) : FParent(count) { std::iota(FParent.begin(), FParent.end(), 0); }
  std::size_t Root(std::size_t item) {
    while (FParent[item] != item) item = FParent[item] = FParent[FParent[item]];
    return item;
  }
  // The smaller root stays, so a set's root is its first member.
  void Join(std::size_t a, std::size_t b) {
    const std::size_t rootA = Root(a);
    const std::size_t rootB = Root(b);
    if (rootA < rootB) FParent[rootB] = rootA;
    if (rootB < rootA) FParent[rootA] = rootB;
  }

 private:
  std::vector<std::size_t> FParent;
};

}  // namespace

std::vector<std::vector<std::size_t>> GroupFilesThatMeet(const std::vector<std::string>& files, bool overwrite) {
  TDisjointSets sets(files.size());
  std::unordered_map<std::string, std::size_t> firstToTouch;
  TFileKeys keys;
  const auto touch = [&](const std::string& path, std::size_t index) {
    const auto [known, isNew] = firstToTouch.try_emplace(keys.Key(path), index);
    if (!isNew) sets.Join(known->second, index);
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    touch(files[i], i);
    touch(OutputFileName(files[i], overwrite), i);
  }

  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::size_t> groupOfRoot(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::size_t root = sets.Root(i);
    if (root == i) {
      groupOfRoot[i] = groups.size();
      groups.emplace_back();
    }
    groups[groupOfRoot[root]].push_back(i);
  }
  return groups;
}

}  // namespace vorlanth
