// The zlib inflater against Python's zlib, the reference writer: texts of
// each kind at levels 0, 1 and 9, made when the test runs.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "platform/inflate.h"
#include "tests/support/outside_program.h"
#include "tests/support/program_run.h"

namespace vorlanth {
namespace {

// For each text and level, a line: its name, the level, the first block's
// type, the text and its zlib stream, both in hexadecimal.
constexpr const char* kStreams = R"(import random, zlib
r = random.Random(7)
texts = {
    'empty': b'',
    'one byte': b'x',
    'long run': b'a' * 100000,
    'prose': b'Jane Doe, 12 Rue de Rivoli, Paris; taken on a Sunday. ' * 400,
    'skewed letters': bytes(r.choice(b'aaaaaaabbbcdefghijklmnopqrstuvwxyz') for _ in range(50000)),
    'noise': bytes(r.getrandbits(8) for _ in range(70000)),
}
for name, text in texts.items():
    for level in (0, 1, 9):
        stream = zlib.compress(text, level)
        print(name.replace(' ', '_'), level, stream[2] >> 1 & 3, text.hex() or '-', stream.hex())
)";

std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  if (hex == "-") return bytes;
  for (std::size_t k = 0; k + 1 < hex.size(); k += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(k, 2), nullptr, 16)));
  }
  return bytes;
}

TEST(InflateZlib, ReadsWhatPythonsZlibWritesAtEveryLevel) {
  const auto python = test::FindProgram("python3");
  if (!python) GTEST_SKIP() << "python3 is not installed";
  const test::TProgramEnd end = test::TRunningProgram({*python, "-c", kStreams}).Wait();
  ASSERT_EQ(end.Status, 0) << end.Err;
  std::istringstream lines(end.Out);
  int streams = 0;
  std::array<bool, 3> blockTypes{};
  for (std::string name, textHex, streamHex; true;) {
    int level = 0;
    int blockType = 0;
    if (!(lines >> name >> level >> blockType >> textHex >> streamHex)) break;
    SCOPED_TRACE(name + " at level " + std::to_string(level));
    const std::vector<std::uint8_t> text = FromHex(textHex);
    const std::vector<std::uint8_t> stream = FromHex(streamHex);
    EXPECT_EQ(InflateZlib(stream, text.size()), text);
    if (!text.empty()) {
      EXPECT_THROW(InflateZlib(stream, text.size() - 1), EZOutputLimitError);
    }
    blockTypes.at(static_cast<std::size_t>(blockType)) = true;
    ++streams;
  }
  EXPECT_EQ(streams, 18);
  // Stored, fixed and dynamic blocks were all among them.
  EXPECT_TRUE(blockTypes[0] && blockTypes[1] && blockTypes[2]);
}

}  // namespace
}  // namespace vorlanth
