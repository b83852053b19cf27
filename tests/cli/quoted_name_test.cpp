/*
 * Checks how names and messages are made safe for one terminal line. QuotedName leaves a name
 * alone unless it holds a control character or starts with a double quote; in those cases it wraps
 * the name in quotes with C-style escapes. EscapedControls escapes the same controls but adds no
 * quotes. A real run shows both output streams keeping one entry per line.
 */
#include "app/cli/quoted_name.h"

#include <gtest/gtest.h>

#include "app/cli/console.h"
#include "app/job/process_file.h"
#include "tests/support/command_line_run.h"
#include "tests/support/front_end_files.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace std::string_literals;

TEST(QuotedName, QuotesOnlyWhatWouldBreakALineOrReadAsQuoted) {
  // Controls with a named C escape keep it (\n, \r, \t, \a, \b, \v, \f); others become three octal
  // digits, so ESC is \033, DEL \177 and NUL \000. Inside a quoted name, backslashes and quotes
  // are escaped as well, while a quote in the middle of an unquoted name stays as it is. The NUL
  // is added with "s + '\0', because a plain literal would end the string at it.
  const std::pair<std::string, std::string> cases[] = {
      {"photos/IMG_0001_Ex.jpg", "photos/IMG_0001_Ex.jpg"},
      {"写真 1_Ex.jpg", "写真 1_Ex.jpg"},
      {R"(back\slash "and" quote.jpg)", R"(back\slash "and" quote.jpg)"},
      {"new\nline.jpg", R"("new\nline.jpg")"},
      {"cr\r tab\t bell\a bs\b vt\v ff\f.jpg", R"("cr\r tab\t bell\a bs\b vt\v ff\f.jpg")"},
      {"esc\x1b[31m del\x7f nul"s + '\0' + ".jpg", R"("esc\033[31m del\177 nul\000.jpg")"},
      {R"("quoted".jpg)", R"("\"quoted\".jpg")"},
      {"line\n\\and \"quote\".jpg", R"("line\n\\and \"quote\".jpg")"},
      {"", ""},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(QuotedName(name), shown) << name;
}

TEST(QuotedName, MessagesStayOnOneLineWithoutQuotes) {
  // Quotes inside a message pass untouched, and controls take the same escapes as in a quoted
  // name.
  EXPECT_EQ(EscapedControls("a\nb.jpg: not a \"JPEG\" file\x1b[2J"), R"(a\nb.jpg: not a "JPEG" file\033[2J)");
}

// Standard output stays one written file a line, and so does standard error.
TEST(QuotedName, ANameWithANewlineIsQuotedOnEachStream) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows allows no control character in a file name";
#endif
  test::TTempFolder folder;
  const std::string photo = folder.PathOf("new\nline.jpg");
  test::WriteJpegFile(photo);
  const std::string broken = folder.PathOf("bad\nname.jpg");
  test::WriteNotesFile(broken);
  const test::TCommandLineRun run = test::RunVorlanth({photo, broken}, ProcessFile);
  EXPECT_EQ(run.Status, kExitFailure);
  // Standard output shows the output name quoted and escaped, but the file on disk keeps the real
  // newline, as the folder listing below shows.
  EXPECT_EQ(run.Out, "\"" + folder.Path().string() + "/new\\nline_Ex.jpg\"\n");
  // In an error message the name is escaped but not quoted. The one failure makes the closing
  // count "1 cleaned, 1 failed" and the status a failure.
  EXPECT_EQ(run.Err, "vorlanth: " + folder.Path().string() + "/bad\\nname.jpg: not a JPEG file\n1 cleaned, 1 failed\n");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"bad\nname.jpg", "new\nline.jpg", "new\nline_Ex.jpg"}));
}

}  // namespace
}  // namespace vorlanth
