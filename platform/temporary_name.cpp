#include "platform/temporary_name.h"

#include <random>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/path_parts.h"

namespace vorlanth {

namespace {

constexpr std::string_view kMarker = ".vorlanth-";
constexpr std::size_t kRandomLength = 6;
constexpr int kAttempts = 100;
// NAME_MAX of the common file systems.
constexpr std::size_t kMaxNameLength = 255;

// The part of the temporary name taken from the file's own name, cut so the
// whole stays a valid name, and never inside a UTF-8 character.
std::string_view NameStem(std::string_view name) {
  const std::size_t room = kMaxNameLength - 1 - kMarker.size() - kRandomLength;
  if (name.size() <= room) return name;
  std::size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

std::string RandomText(std::mt19937& generator) {
  static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string text(kRandomLength, ' ');
  for (char& c : text) c = kAlphabet[pick(generator)];
  return text;
}

}  // namespace

std::string TakeTemporaryName(const std::string& besideFile, const std::function<bool(const std::string&)>& take) {
  const std::size_t nameStart = FileNameStart(besideFile);
  const std::string prefix = besideFile.substr(0, nameStart) + "." +
                             std::string(NameStem(std::string_view(besideFile).substr(nameStart))) +
                             std::string(kMarker);
  // Seeded once per thread: a seed per file cost more than the file's whole
  // cleaning in user time, and exclusive creation, not the randomness, keeps
  // names apart.
  thread_local std::mt19937 generator{std::random_device{}()};
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string candidate = prefix + RandomText(generator);
    if (take(candidate)) return candidate;
  }
  throw EFCreateError("Cannot create file \"" + besideFile + "\". No unused temporary name in its folder");
}

}  // namespace vorlanth
