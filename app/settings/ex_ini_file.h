#pragma once

#include <memory>
#include <string>

#include "app/settings/mem_ini_file.h"
#include "platform/object.h"

namespace vorlanth {

// The folder in which a settings file named without a folder is looked for.
enum class TBaseDir {
  bdWindows,      // the system's settings folder (/etc; the Windows folder)
  bdApplication,  // the program's own folder
  bdAppData,      // the user's settings folder (XDG; the application-data folder)
  bdNone,         // the current folder
};

enum class TFence { fcNone, fcDoubleQuote, fcSingleQuote };

// The window's settings-file component: reads the settings file into memory
// whenever its name or base folder changes. Nothing is written back.
class TExIniFile : public TObject {
 public:
  TExIniFile();

  TBaseDir BaseDir() const { return FBaseDir; }
  // Looks for the present FileName in the new folder.
  void SetBaseDir(TBaseDir value);
  const std::string& FileName() const { return FFileName; }
  // Reads the named file anew; a name with a folder part ignores BaseDir.
  void SetFileName(const std::string& value);
  // Kept for the window's stored layout; nothing reads it.
  TFence Fence() const { return FFence; }
  void SetFence(TFence value) { FFence = value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value);
  // Kept for the window's stored layout; nothing reads it.
  bool AutoUpdate() const { return FAutoUpdate; }
  void SetAutoUpdate(bool value) { FAutoUpdate = value; }

  // The step after the window has set the properties: without a FileName,
  // the settings file is named like the program, with ".ini".
  void Loaded();

  const TMemIniFile& IniFile() const { return *FIniFile; }

 private:
  std::string ResolvedPath() const;

  TBaseDir FBaseDir = TBaseDir::bdApplication;
  std::string FFileName;
  TFence FFence = TFence::fcNone;
  bool FCaseSensitive = false;
  bool FAutoUpdate = true;
  std::unique_ptr<TMemIniFile> FIniFile;
};

}  // namespace vorlanth
