/*
 * Reads the window's choices from the [Window] section of a loaded ini file and writes them back
 * as a new file. Reading takes each key separately and falls back to a default TWindowSettings for
 * the flags and to the language passed in. Writing builds the section's text from the settings and
 * copies any Language key the file already holds. It then makes the folder and saves the text
 * through a memory stream.
 */
#include "app/settings/window_settings_file.h"

#include <filesystem>

#include "app/job/file_name_parts.h"
#include "platform/memory_stream.h"
#include "platform/utf8_path.h"

namespace vorlanth {

namespace {

constexpr const char* kSection = "Window";

// Only the exact texts "1" and "0" count; "true", " 1" or an absent key all give defaultValue.
bool ReadFlag(const TMemIniFile& file, const char* key, bool defaultValue) {
  const std::string value = file.ReadString(kSection, key, "");
  if (value == "1") return true;
  if (value == "0") return false;
  return defaultValue;
}

const char* Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

TWindowSettings ReadWindowSettings(const TMemIniFile& file, TWindowLanguage userLanguage) {
  const TWindowSettings defaults;
  TWindowSettings settings{
      .Overwrite = ReadFlag(file, "Overwrite", defaults.Overwrite),
      .RemoveEverything = ReadFlag(file, "RemoveEverything", defaults.RemoveEverything),
      .KeepOrientation = ReadFlag(file, "KeepOrientation", defaults.KeepOrientation),
      .Language = userLanguage,
  };
  // An empty or unknown value, such as "de", leaves the userLanguage set above.
  const std::string language = file.ReadString(kSection, "Language", "");
  if (language == "ja") settings.Language = TWindowLanguage::wlJapanese;
  if (language == "en") settings.Language = TWindowLanguage::wlEnglish;
  return settings;
}

void WriteWindowSettings(const std::string& fileName, const TMemIniFile& file, const TWindowSettings& settings) {
  std::string text = std::string("[") + kSection + "]\n" + "Overwrite=" + Flag(settings.Overwrite) + "\n" +
                     "RemoveEverything=" + Flag(settings.RemoveEverything) + "\n" +
                     "KeepOrientation=" + Flag(settings.KeepOrientation) + "\n";
  // The window's own language is never written from settings; only a Language already in the file
  // is copied, so a user's "ja" survives every save.
  if (file.ValueExists(kSection, "Language")) text += "Language=" + file.ReadString(kSection, "Language", "") + "\n";
  const std::string folder(ExtractFilePath(fileName));
  if (!folder.empty()) {
    std::error_code ignored;
    // A folder that cannot be made makes the file's creation fail, by name.
    std::filesystem::create_directories(Utf8Path(folder), ignored);
  }
  // The file written holds only the [Window] section built above.
  TMemoryStream content;
  content.WriteBuffer(text.data(), text.size());
  content.SaveToFile(fileName);
}

}  // namespace vorlanth
