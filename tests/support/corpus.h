#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlanth::test {

// The shared photograph corpus lies beside the source tree, not in it, so a
// clone alone has none. VORLANTH_CORPUS names another folder; without it the
// folder compiled in (../shared/corpus of the source tree) is used.
inline std::filesystem::path CorpusFolder() {
  const char* chosen = std::getenv("VORLANTH_CORPUS");
  return std::filesystem::path(chosen != nullptr && *chosen != '\0' ? chosen : VORLANTH_CORPUS_DIR);
}

// Why the corpus cannot be read here, or nothing when it can.
inline std::optional<std::string> CorpusAbsence() {
  const std::filesystem::path folder = CorpusFolder();
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return std::nullopt;
  return "the photograph corpus is absent: " + folder.string() + " is no folder (VORLANTH_CORPUS names another)";
}

// Where VORLANTH_REQUIRE_CORPUS is set (and not "0"), as in continuous
// integration, a missing corpus fails the tests that need it: a skip there
// would hide whatever those tests would have caught.
inline bool CorpusRequired() {
  const char* flag = std::getenv("VORLANTH_REQUIRE_CORPUS");
  return flag != nullptr && *flag != '\0' && std::string_view(flag) != "0";
}

// The path of a file of the corpus.
inline std::string CorpusPath(const std::string& relative) { return (CorpusFolder() / relative).string(); }

// Every JPEG file of the corpus (.jpg or .jpeg, in any folder), sorted.
inline std::vector<std::filesystem::path> CorpusJpegFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(CorpusPath(""))) {
    const auto extension = entry.path().extension();
    if (entry.is_regular_file() && (extension == ".jpg" || extension == ".jpeg")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace vorlanth::test
