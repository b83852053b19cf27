#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/outside_program.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace vorlanth::test {

// PNG and WebP files as outside tools make them: ImageMagick draws the
// picture, cwebp encodes the WebP one, exiftool writes Exif, GPS, XMP and
// text into them. Our own writers never make these, so a fault of theirs
// cannot hide one of the cleaning's.
struct TPictureTools {
  std::string Convert, Compare, Exiftool, Cwebp, Dwebp;
};

inline std::optional<TPictureTools> FindPictureTools() {
  TPictureTools tools;
  for (auto [name, path] : {std::pair{"convert", &tools.Convert},
                            {"compare", &tools.Compare},
                            {"exiftool", &tools.Exiftool},
                            {"cwebp", &tools.Cwebp},
                            {"dwebp", &tools.Dwebp}}) {
    const auto found = FindProgram(name);
    if (!found) return std::nullopt;
    *path = *found;
  }
  return tools;
}

constexpr const char* kPictureToolsMissing =
    "ImageMagick, exiftool or the WebP tools are not installed (Debian's imagemagick, libimage-exiftool-perl, webp)";

// A 40x30 gradient as a file of the format its extension ("png" or
// "webp") names.
inline void MakePicture(const TPictureTools& tools, const std::string& extension, const std::string& made) {
  const std::string png = extension == "png" ? made : made + ".png";
  ASSERT_EQ(RunProgram({tools.Convert, "-size", "40x30", "gradient:red-blue", png}).Status, 0);
  if (extension == "png") return;
  ASSERT_EQ(RunProgram({tools.Cwebp, "-quiet", png, "-o", made}).Status, 0);
  std::filesystem::remove(png);
}

// A turned photo (photo.EXTENSION in folder) with a position, a person in
// Exif and XMP, and (in PNG, whose text chunks hold it) an author and a
// comment.
inline std::string MakeTaggedPhoto(const TPictureTools& tools, const std::string& extension,
                                   const TTempFolder& folder) {
  const std::string photo = folder.PathOf("photo." + extension);
  MakePicture(tools, extension, photo);
  std::vector<std::string> arguments = {tools.Exiftool,
                                        "-q",
                                        "-q",
                                        "-overwrite_original",
                                        "-Orientation#=6",
                                        "-GPSLatitude=48.85",
                                        "-GPSLatitudeRef=N",
                                        "-GPSLongitude=2.35",
                                        "-GPSLongitudeRef=E",
                                        "-EXIF:Artist=Jane Doe",
                                        "-XMP-dc:Creator=Jane"};
  if (extension == "png") arguments.insert(arguments.end(), {"-PNG:Author=Jane Doe", "-PNG:Comment=at home"});
  arguments.push_back(photo);
  const TProgramEnd tagged = RunProgram(arguments);
  EXPECT_EQ(tagged.Status, 0) << tagged.Err;
  return photo;
}

}  // namespace vorlanth::test
