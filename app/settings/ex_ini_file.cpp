/*
 * Works out where the settings file lies from its name and base folder and keeps a TMemIniFile
 * read from there. That file is replaced whenever the name or the base folder changes. The case
 * setting is passed on to it. Loaded names the file after the program when no name was set.
 */
#include "app/settings/ex_ini_file.h"

#include "app/job/file_name_parts.h"
#include "app/job/path_style.h"
#include "app/settings/known_folders.h"

namespace vorlanth {

namespace {

// Adds the separator only when the folder does not already end in a delimiter, so a folder with or
// without a trailing delimiter gives the same path.
std::string InFolder(const std::string& folder, const std::string& name) {
  const TPathStyle& style = TPathStyle::System();
  const bool endsWithDelimiter =
      !folder.empty() && style.FolderDelimiters.find(folder.back()) != std::string_view::npos;
  return endsWithDelimiter ? folder + name : folder + style.Separator + name;
}

}  // namespace

TExIniFile::TExIniFile() : FIniFile(std::make_unique<TMemIniFile>(std::string(), FCaseSensitive)) {}

void TExIniFile::SetBaseDir(TBaseDir value) {
  FBaseDir = value;
  SetFileName(FFileName);
}

void TExIniFile::SetFileName(const std::string& value) {
  FFileName = value;
  FIniFile = std::make_unique<TMemIniFile>(ResolvedPath(), FCaseSensitive);
}

void TExIniFile::SetCaseSensitive(bool value) {
  FCaseSensitive = value;
  FIniFile->SetCaseSensitive(value);
}

void TExIniFile::Loaded() {
  if (!FFileName.empty()) return;
  const std::string program(ExtractFileName(ProgramFileName()));
  SetFileName(program.substr(0, ExtensionStart(program)) + ".ini");
}

std::string TExIniFile::ResolvedPath() const {
  // A name with any folder part is used as it stands; bdNone leaves a bare name relative to the
  // current folder.
  if (!ExtractFilePath(FFileName).empty()) return FFileName;
  switch (FBaseDir) {
    case TBaseDir::bdWindows:
      return InFolder(SystemSettingsFolder(), FFileName);
    case TBaseDir::bdApplication:
      return InFolder(std::string(ExtractFilePath(ProgramFileName())), FFileName);
    case TBaseDir::bdAppData:
      return InFolder(UserSettingsFolder(), FFileName);
    case TBaseDir::bdNone:
      break;
  }
  return FFileName;
}

}  // namespace vorlanth
