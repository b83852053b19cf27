// The least that cleaning a folder of photographs can cost on this system,
// for the folder benchmark to compare with: for each photograph in the
// folder and below it (.jpg, .png, .webp, .heic, .avif), its first 64 KiB
// (where a JPEG's metadata lies) pass through the program, the rest is
// copied inside the kernel, into a temporary file beside it that is then
// renamed to NAME_Ex.EXT. No parsing, no checks, no order.
//
//   floor_copy FOLDER
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kHeadSize = 64 * 1024;

bool IsPhotoName(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".jpg" || extension == ".png" || extension == ".webp" || extension == ".heic" ||
         extension == ".avif";
}

bool CopyOne(const std::string& source) {
  static std::array<char, kHeadSize> head;
  const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  struct stat info {};
  const ssize_t read = ::fstat(from, &info) == 0 ? ::read(from, head.data(), head.size()) : -1;
  const std::size_t dot = source.rfind('.');
  const std::string output = source.substr(0, dot) + "_Ex" + source.substr(dot);
  const std::string temporary = output + ".tmp";
  const int to = read < 0 ? -1 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool done = to >= 0 && ::write(to, head.data(), static_cast<std::size_t>(read)) == read;
  for (off_t left = info.st_size - read; done && left > 0;) {
    const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, static_cast<std::size_t>(left), 0);
    done = copied > 0;
    left -= copied;
  }
  ::close(from);
  if (to >= 0) ::close(to);
  return done && ::rename(temporary.c_str(), output.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: floor_copy FOLDER\n");
    return 2;
  }
  // Listed first: the outputs must not be taken for photos of the folder.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
    if (entry.is_regular_file() && IsPhotoName(entry.path())) files.push_back(entry.path().string());
  }
  int failed = 0;
  for (const std::string& file : files) {
    if (!CopyOne(file)) {
      std::fprintf(stderr, "floor_copy: cannot copy %s\n", file.c_str());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
