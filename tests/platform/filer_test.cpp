/*
 * Checks that WriteBinaryProperties collects the binary properties an object defines into blocks
 * of bytes by name, and that ReadBinaryProperties hands each block to the reader of the same name.
 */
#include "platform/filer.h"

#include <gtest/gtest.h>

#include "platform/memory_stream.h"
#include "tests/support/bytes.h"

namespace vorlanth {
namespace {

using test::Bytes;
using test::BytesOf;

// Streams its text as "Text" while it has one, and declares a property that
// it can only read.
class TNote : public TPersistent {
 public:
  // Each property gets a name, a reader, a writer and a flag saying whether it has data. Legacy
  // has no writer, and an empty note writes nothing although Legacy's flag is true.
  void DefineProperties(TFiler& filer) override {
    filer.DefineBinaryProperty(
        "Text",
        [this](TStream& stream) {
          // The reader sizes the text to the whole stream and then fills it.
          text.resize(static_cast<std::size_t>(stream.Size()));
          stream.ReadBuffer(text.data(), text.size());
        },
        [this](TStream& stream) { stream.WriteBuffer(BytesOf(text)); }, !text.empty());
    filer.DefineBinaryProperty(
        "Legacy", [this](TStream&) { ++legacyReads; }, {}, true);
  }

  std::string text;
  int legacyReads = 0;
};

TEST(Filer, BinaryPropertiesRoundTripByName) {
  TNote note;
  note.text = "hello";
  const TBinaryProperties stored = WriteBinaryProperties(note);
  EXPECT_EQ(stored, (TBinaryProperties{{"Text", BytesOf("hello")}}));

  TNote copy;
  ReadBinaryProperties(copy, stored);
  EXPECT_EQ(copy.text, "hello");
  EXPECT_EQ(copy.legacyReads, 0);
}

TEST(Filer, OnlyPropertiesWithDataAreWrittenAndUnknownNamesAreSkipped) {
  TNote empty;
  EXPECT_TRUE(WriteBinaryProperties(empty).empty());

  TNote note;
  // Legacy's reader runs once, even for an empty block; Unknown has no reader and is skipped; Text
  // gets no block and stays empty.
  ReadBinaryProperties(note, {{"Legacy", Bytes{}}, {"Unknown", BytesOf("x")}});
  EXPECT_EQ(note.legacyReads, 1);
  EXPECT_EQ(note.text, "");
}

}  // namespace
}  // namespace vorlanth
