#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_entry.h"

namespace vorlanth {
namespace {

// The Japanese ANSI code page has 写真 but neither é nor 한 nor 😀: each
// reaches the program whole all the same.
TEST(CommandLineArguments, AreSplitByTheShellsRulesAndGivenInUtf8) {
  struct Case {
    const wchar_t* Line;
    std::vector<std::string> Arguments;
  };
  for (const Case& c : {
           Case{L"vorlanth.exe a.jpg", {"vorlanth.exe", "a.jpg"}},
           Case{L"\"C:\\Program Files\\vorlanth.exe\" \"C:\\写真\\IMG 1.JPG\" b.jpg",
                {"C:\\Program Files\\vorlanth.exe", "C:\\写真\\IMG 1.JPG", "b.jpg"}},
           Case{L"v.exe café.jpg 한국.jpg \U0001F600.jpg", {"v.exe", "café.jpg", "한국.jpg", "😀.jpg"}},
           Case{L"v.exe \"say \\\"cheese\\\".jpg\"", {"v.exe", "say \"cheese\".jpg"}},
       }) {
    EXPECT_EQ(CommandLineArguments(c.Line), c.Arguments);
  }
}

}  // namespace
}  // namespace vorlanth
