/*
 * Reads an INI file's bytes once and parses them into sections in file order, each with its
 * entries in file order; lookups search these lists one by one. The raw text is kept so that
 * SetCaseSensitive can parse it again, since case decides which sections merge. Every name
 * comparison goes through SameName.
 */
#include "app/settings/mem_ini_file.h"

#include <algorithm>

#include "platform/memory_stream.h"
#include "platform/regular_file.h"

namespace vorlanth {

namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // Once a first non-space exists, a last one does too, so the length is positive: "  a b " gives
  // "a b".
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

TMemIniFile::TMemIniFile(std::string fileName, bool caseSensitive)
    : FFileName(std::move(fileName)), FCaseSensitive(caseSensitive) {
  // Anything IsRegularFile rejects leaves the sections empty, with no file read.
  if (!IsRegularFile(FFileName)) return;
  TMemoryStream content;
  content.LoadFromFile(FFileName);
  FText.assign(content.Bytes().begin(), content.Bytes().end());
  Parse();
}

void TMemIniFile::SetCaseSensitive(bool value) {
  if (value == FCaseSensitive) return;
  FCaseSensitive = value;
  Parse();
}

void TMemIniFile::Parse() {
  FSections.clear();
  std::string_view text = FText;
  // A UTF-8 byte order mark is skipped so that it does not become part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  TSection* current = nullptr;
  while (!text.empty()) {
    // A last line without a newline runs to the end of the text. The "\r" of a Windows line end is
    // removed by Trim.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      const std::string_view name = Trim(line.substr(1, line.size() - 2));
      const auto found =
          std::find_if(FSections.begin(), FSections.end(), [&](const TSection& s) { return SameName(s.Name, name); });
      // A repeated section name points current back at the first section, so its later keys are
      // appended there.
      current = found != FSections.end() ? &*found : &FSections.emplace_back(TSection{std::string(name), {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    // Repeated keys are still appended, but FindEntry returns the first, so a later duplicate is
    // never read. "a = b = c" gives key "a" and value "b = c".
    current->Entries.push_back({std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1)))});
  }
}

bool TMemIniFile::SameName(std::string_view a, std::string_view b) const {
  if (FCaseSensitive) return a == b;
  // Only A to Z are folded, so the bytes of non-ASCII names must match exactly.
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

const TMemIniFile::TSection* TMemIniFile::FindSection(std::string_view name) const {
  const auto found =
      std::find_if(FSections.begin(), FSections.end(), [&](const TSection& s) { return SameName(s.Name, name); });
  return found == FSections.end() ? nullptr : &*found;
}

const TMemIniFile::TEntry* TMemIniFile::FindEntry(std::string_view section, std::string_view key) const {
  const TSection* found = FindSection(section);
  if (found == nullptr) return nullptr;
  const auto entry =
      std::find_if(found->Entries.begin(), found->Entries.end(), [&](const TEntry& e) { return SameName(e.Key, key); });
  return entry == found->Entries.end() ? nullptr : &*entry;
}

bool TMemIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  const TEntry* entry = FindEntry(section, key);
  // The value is copied out, so the result stays valid after a new parse.
  return std::string(entry == nullptr ? defaultValue : std::string_view(entry->Value));
}

std::vector<std::string> TMemIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const auto& section : FSections) names.push_back(section.Name);
  return names;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const TSection* found = FindSection(section)) {
    for (const auto& entry : found->Entries) keys.push_back(entry.Key);
  }
  return keys;
}

}  // namespace vorlanth
