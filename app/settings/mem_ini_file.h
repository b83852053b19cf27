#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace vorlanth {

// The sections and keys of an INI text file, held in memory. It reads its
// file when made and never writes it.
//
// Lines are trimmed; empty lines, lines that begin with ";" and lines before
// the first "[section]" are passed over, as are lines without "=". Key and
// value are trimmed at the "=". A section named twice continues the first;
// of two equal keys the first counts.
class TMemIniFile : public TObject {
 public:
  // Reads fileName when it names an existing file (raising EFOpenError when
  // it cannot); otherwise the content is empty.
  explicit TMemIniFile(std::string fileName, bool caseSensitive = false);

  const std::string& FileName() const { return FFileName; }
  // Whether section and key names must match in case ("A" to "Z" only).
  bool CaseSensitive() const { return FCaseSensitive; }
  // Sections that differ only in case are one section or two depending on
  // this, so a change reads the content anew.
  void SetCaseSensitive(bool value);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  std::vector<std::string> ReadSections() const;
  // The keys of a section, in file order.
  std::vector<std::string> ReadSection(std::string_view section) const;

 private:
  struct TEntry {
    std::string Key;
    std::string Value;
  };
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
  };

  void Parse();
  bool SameName(std::string_view a, std::string_view b) const;
  const TSection* FindSection(std::string_view name) const;
  const TEntry* FindEntry(std::string_view section, std::string_view key) const;

  std::string FFileName;
  bool FCaseSensitive;
  std::string FText;
  std::vector<TSection> FSections;
};

}  // namespace vorlanth
