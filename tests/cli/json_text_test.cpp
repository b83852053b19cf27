#include "app/cli/json_text.h"

#include <gtest/gtest.h>

#include "tests/support/outside_program.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

TEST(JsonText, StringsEscapeWhatJsonForbidsAndKeepValidUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"plain name.jpg", R"("plain name.jpg")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\photos", R"("C:\\photos")"},
      {"line\nbreak\ttab\rreturn", R"("line\nbreak\ttab\rreturn")"},
      {std::string("nul\0bell\a", 9), R"("nul\u0000bell\u0007")"},
      {"del\x7F", R"("del\u007f")"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC \xF0\x9F\x93\xB7",
       "\"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC \xF0\x9F\x93\xB7\""},
      // Bytes that are no UTF-8, each one escaped as U+DC00 plus the byte.
      {"latin1 \xE9t\xE9", R"("latin1 \udce9t\udce9")"},
      {"\xFF\xFE", R"("\udcff\udcfe")"},
      {"cut \xE2\x82", R"("cut \udce2\udc82")"},
      {"overlong \xC0\xAF", R"("overlong \udcc0\udcaf")"},
      {"surrogate \xED\xA0\x80", R"("surrogate \udced\udca0\udc80")"},
      {"beyond \xF4\x90\x80\x80", R"("beyond \udcf4\udc90\udc80\udc80")"},
      {"stray \x80 continuation", R"("stray \udc80 continuation")"},
  };
  for (const auto& [bytes, json] : cases) EXPECT_EQ(JsonString(bytes), json) << bytes;
}

TEST(JsonText, ObjectsAndArraysKeepTheirOrder) {
  EXPECT_EQ(JsonObject({}), "{}");
  EXPECT_EQ(JsonStringArray({}), "[]");
  // Keys keep the order given, not a sorted one, and are escaped like strings. Values are placed
  // verbatim, since each is already JSON text.
  EXPECT_EQ(JsonObject({{"b", JsonStringArray({"x", "y"})}, {"a", kJsonNull}, {"c\"", JsonBool(true)}}),
            R"({"b":["x","y"],"a":null,"c\"":true})");
}

// An outside reader takes the strings back to the exact bytes, invalid
// UTF-8 included, as the help promises (Python's surrogateescape).
TEST(JsonText, PythonReadsTheExactBytesBack) {
  const auto python = test::FindProgram("python3");
  if (!python) GTEST_SKIP() << "python3 is not installed";
  // The bytes mix escaped ASCII, a control byte, DEL, valid UTF-8 and several invalid sequences,
  // so that one round trip covers each escaping path.
  const std::string bytes = "a\"b\\c\n\x01\x7F \xC3\xA9 \xE9\xFF \xED\xA0\x80 \xF0\x9F\x93\xB7";
  test::TTempFolder folder;
  const std::string file = folder.PathOf("line.json");
  test::WriteFile(file, test::BytesOf(JsonObject({{"name", JsonString(bytes)}})));
  const std::string script =
      "import json, sys\n"
      "name = json.loads(open(sys.argv[1], encoding='utf-8').read())['name']\n"
      "sys.stdout.buffer.write(name.encode('utf-8', 'surrogateescape'))\n";
  const test::TProgramEnd end = test::TRunningProgram({*python, "-c", script, file}).Wait();
  ASSERT_EQ(end.Status, 0) << end.Err;
  // An exact byte match is required, so any lossy replacement of invalid bytes would fail here.
  EXPECT_EQ(end.Out, bytes);
}

}  // namespace
}  // namespace vorlanth
