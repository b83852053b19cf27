// Reading Exif blocks into a container: byte orders, value layouts,
// sub-directories, the IFD chain, and blocks made to break the reader.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/jpeg_error.h"
#include "tests/support/exif_block.h"
#include "tests/support/exif_values.h"

namespace vorlanth {
namespace {

using namespace test;
using enum TExifDataType;
using enum TExifIfdKind;
using enum TTiffByteOrder;

// Each table-driven test below runs once per byte order, so every case is checked in both little-
// and big-endian blocks.
constexpr TTiffByteOrder kOrders[] = {boLittleEndian, boBigEndian};

// Gives the label for failure messages: "MM" for big-endian and "II" for any other order, which
// are the marks a TIFF header uses.
const char* Name(TTiffByteOrder order) { return order == boBigEndian ? "MM" : "II"; }

// Wraps the bytes in a memory stream so that each test loads a whole block through the container's
// own stream reader.
void Load(TCustomExifData& data, const Bytes& block) {
  TMemoryStream stream(block);
  data.LoadFromStream(stream);
}

// Lists tag IDs in the section's iteration order, so one comparison checks which tags are present,
// their order and any duplicates.
std::vector<std::uint16_t> IDs(const TExifSection& section) {
  std::vector<std::uint16_t> ids;
  for (const TExifTag* tag : section) ids.push_back(tag->ID());
  return ids;
}

// Counts the reports of a container, which a load must never cause.
class ExifReaderTest : public ::testing::Test {
 protected:
  // Every change report of the container adds one here; tests set the count back to zero just
  // before the step they measure.
  ExifReaderTest() {
    data.SetOnChange([this](TObject*) { ++changes; });
  }

  // A later edit must report at once: the load closed its bracket.
  void ExpectBracketClosed() {
    // After zeroing the count, one edit must give exactly one report; if a load had left its
    // update bracket open, the report would be held back and the count would stay 0.
    changes = 0;
    data.SetModified(true);
    EXPECT_EQ(changes, 1);
  }

  // The full container that each fixture test works on.
  TExifData data;
  int changes = 0;
};

TEST_F(ExifReaderTest, HeaderWithoutDirectoryLoadsAsEmptyContainer) {
  // State that the load must replace: the opposite byte order and one Exif tag.
  data.SetByteOrder(boBigEndian);
  data.Sections(ikExif).Add(1, dtByte, 1);
  changes = 0;
  // The header gives "II", 42 and an IFD0 offset of 0, so there is no directory to read and the
  // container ends up empty.
  Load(data, MakeBytes({'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(data.IsEmpty());
  // The byte order still comes from the header even though nothing else was read.
  EXPECT_EQ(data.ByteOrder(), boLittleEndian);
  // Offsets in the block count from the TIFF header, which starts 6 bytes in, after "Exif" and its
  // two NULs.
  EXPECT_EQ(data.OffsetBase(), 6);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(data.Modified());
}

TEST_F(ExifReaderTest, InlineTextOfABigEndianBlock) {
  // Four bytes of text fit in the entry's 4-byte field, so the value is read inline and not
  // through an offset.
  Load(data, TTiffBuilder(boBigEndian).Directory(8, {Inline(0x010F, dtAscii, 4, BytesOf("Abc\0"))}).Block());
  EXPECT_EQ(data.ByteOrder(), boBigEndian);
  const TExifTag* make = data.Sections(ikPrimary).Find(0x010F);
  ASSERT_NE(make, nullptr);
  EXPECT_EQ(data.Sections(ikPrimary).GetStringValue(0x010F), "Abc");
  // IFD0 starts at 8, then comes its 2-byte count, then the entry's ID, type and count (8 bytes),
  // which puts the field at 18.
  EXPECT_EQ(make->SourceDataOffset(), 8u + 2 + 8);  // the entry's value field
  EXPECT_EQ(make->InitialDataSize(), 4u);
}

// Where an expectation is given as raw bytes, it is the host form on a little-endian machine,
// where the bytes of a little-endian block stand unchanged.
TEST(ExifReader, ValuesArriveInHostOrderFromEitherByteOrder) {
  struct Case {
    TExifDataType type;
    std::uint32_t count;
    Bytes fileBytes;  // as they stand in the block
    Bytes hostBigEndian;
    Bytes hostLittleEndian;
  };
  // One pattern shared by three 8-byte types: big-endian SRational and Float swap each 4-byte
  // half, Double reverses all eight.
  const Bytes eight = MakeBytes({1, 2, 3, 4, 5, 6, 7, 8});
  const Case cases[] = {
      {dtShort, 2, MakeBytes({0, 1, 0, 2}), HostBytes<std::uint16_t>({1, 2}), HostBytes<std::uint16_t>({256, 512})},
      {dtSShort, 3, MakeBytes({0xFF, 0xFE, 0, 1, 0x80, 0}), HostBytes<std::int16_t>({-2, 1, -32768}),
       MakeBytes({0xFF, 0xFE, 0, 1, 0x80, 0})},
      {dtRational, 1, MakeBytes({0, 0, 0, 0x48, 0, 0, 0, 1}), HostBytes<std::uint32_t>({72, 1}),
       HostBytes<std::uint32_t>({0x48000000, 0x01000000})},
      {dtSRational, 1, eight, MakeBytes({4, 3, 2, 1, 8, 7, 6, 5}), eight},
      {dtDouble, 1, eight, MakeBytes({8, 7, 6, 5, 4, 3, 2, 1}), eight},
      {dtLong, 1, MakeBytes({1, 2, 3, 4}), MakeBytes({4, 3, 2, 1}), MakeBytes({1, 2, 3, 4})},
      {dtFloat, 2, eight, MakeBytes({4, 3, 2, 1, 8, 7, 6, 5}), eight},
      {dtIfd, 1, MakeBytes({0, 0, 1, 0}), HostBytes<std::uint32_t>({256}), HostBytes<std::uint32_t>({65536})},
      {dtByte, 3, MakeBytes({1, 2, 3}), MakeBytes({1, 2, 3}), MakeBytes({1, 2, 3})},
      {dtUndefined, 6, MakeBytes({1, 2, 3, 4, 5, 6}), MakeBytes({1, 2, 3, 4, 5, 6}), MakeBytes({1, 2, 3, 4, 5, 6})},
  };
  for (TTiffByteOrder order : kOrders) {
    for (const Case& c : cases) {
      // A value longer than 4 bytes cannot sit in the entry, so it is placed at 100 and the entry
      // holds that offset; for example, dtRational's 8 bytes go out of line, while two dtShorts
      // stay inline.
      const bool outOfLine = c.fileBytes.size() > 4;
      TTiffBuilder block(order);
      if (outOfLine) {
        block.Directory(8, {At(0x9999, c.type, c.count, 100)}).Raw(100, c.fileBytes);
      } else {
        block.Directory(8, {Inline(0x9999, c.type, c.count, c.fileBytes)});
      }
      TExifData data;
      Load(data, block.Block());
      const TExifTag* tag = data.Sections(ikPrimary).Find(0x9999);
      ASSERT_NE(tag, nullptr);
      const auto label = std::string(Name(order)) + " type " + std::to_string(static_cast<int>(c.type));
      EXPECT_EQ(DataOf(*tag), order == boBigEndian ? c.hostBigEndian : c.hostLittleEndian) << label;
      EXPECT_EQ(tag->ElementCount(), static_cast<std::int32_t>(c.count)) << label;
      // An inline value is found at 18, the first entry's field in IFD0 at 8; an out-of-line value
      // is found at the offset given.
      EXPECT_EQ(tag->SourceDataOffset(), outOfLine ? 100u : 18u) << label;
    }
  }
}

// Each of dtLong, dtSLong and dtIfd is accepted as a pointer type: 0x8769 and 0x8825 in IFD0 and
// 0xA005 in the Exif directory, with IFD0 linking to IFD1 at 400.
TEST(ExifReader, PointerTagsLeadToTheSubDirectories) {
  for (TTiffByteOrder order : kOrders) {
    for (TExifDataType pointerType : {dtLong, dtSLong, dtIfd}) {
      TTiffBuilder block(order);
      // block.Words encodes the short in the builder's own byte order, so the same expectation
      // holds for "II" and "MM".
      block
          .Directory(8,
                     {Inline(0x010F, dtAscii, 3, BytesOf("Ab\0")), At(0x8769, pointerType, 1, 100),
                      At(0x8825, pointerType, 1, 200)},
                     400)
          .Directory(100, {Inline(0x9000, dtUndefined, 4, BytesOf("0230")), At(0xA005, pointerType, 1, 300)})
          .Directory(200, {Inline(0x0000, dtByte, 4, MakeBytes({2, 2, 0, 0}))})
          .Directory(300, {Inline(0x0001, dtAscii, 4, BytesOf("R98\0"))})
          .Directory(400, {Inline(0x0103, dtShort, 1, block.Words({6}))});
      TExifData data;
      Load(data, block.Block());
      const auto label = std::string(Name(order)) + " pointer type " + std::to_string(static_cast<int>(pointerType));
      // The pointer tags stay where they were, as ordinary tags.
      EXPECT_EQ(IDs(data.Sections(ikPrimary)), (std::vector<std::uint16_t>{0x010F, 0x8769, 0x8825})) << label;
      // The Exif section also keeps its own pointer tag 0xA005.
      EXPECT_EQ(IDs(data.Sections(ikExif)), (std::vector<std::uint16_t>{0x9000, 0xA005})) << label;
      // Reads element 1 of the GPS bytes {2, 2, 0, 0}.
      EXPECT_EQ(data.Sections(ikGps).GetByteValue(0x0000, 1, 0), 2) << label;
      EXPECT_EQ(data.Sections(ikInterop).GetStringValue(0x0001), "R98") << label;
      // The directory reached by IFD0's link fills the thumbnail section.
      EXPECT_EQ(data.Sections(ikThumbnail).GetWordValue(0x0103, 0, 0), 6) << label;
    }
  }
}

TEST(ExifReader, PointerOfAnotherTypeOrCountIsAnOrdinaryTag) {
  struct Case {
    TExifDataType type;
    std::uint32_t count;
  };
  // A short, a long with count 0 or 2, and a rational: none of these is a single long-like
  // element, so none opens the Exif section.
  for (const Case& c : {Case{dtShort, 1}, Case{dtLong, 0}, Case{dtLong, 2}, Case{dtRational, 1}}) {
    TTiffBuilder block(boLittleEndian);
    // Wherever the value is read from, it names the directory at 100.
    block.Directory(8, {At(0x8769, c.type, c.count, 100)})
        .Long(100, 100)
        .Directory(100, {Inline(0x9000, dtUndefined, 4, BytesOf("0230"))});
    TExifData data;
    Load(data, block.Block());
    // The label shows the type number and count of the case that failed.
    EXPECT_EQ(data.Sections(ikExif).Count(), 0) << static_cast<int>(c.type) << " x " << c.count;
    EXPECT_EQ(IDs(data.Sections(ikPrimary)), std::vector<std::uint16_t>{0x8769});
  }
}

// The entries are written as 0x0110, 0x010F, 0x0110.
TEST(ExifReader, DuplicateIDsAreKeptInOrder) {
  TExifData data;
  Load(data, TTiffBuilder(boLittleEndian)
                 .Directory(8, {Inline(0x0110, dtAscii, 2, BytesOf("b\0")), Inline(0x010F, dtAscii, 2, BytesOf("a\0")),
                                Inline(0x0110, dtAscii, 2, BytesOf("c\0"))})
                 .Block());
  const TExifSection& primary = data.Sections(ikPrimary);
  // The section lists its tags sorted by ID and keeps both 0x0110 entries, not just one.
  EXPECT_EQ(IDs(primary), (std::vector<std::uint16_t>{0x010F, 0x0110, 0x0110}));
  EXPECT_EQ(primary.GetStringValue(0x010F), "a");
}

// Types 0, 14 and 0xFFFF have no element size; their offset 0xFFFFFF00 lies far outside the block,
// yet no read error follows, because nothing is read for them.
TEST(ExifReader, TypesWithoutElementSizeHoldNoValueWhateverTheirCount) {
  for (std::uint16_t type : {0, 14, 0xFFFF}) {
    for (std::uint32_t count : {1u, 1000u, 0xFFFFFFFFu}) {
      TTiffBuilder block(boBigEndian);
      // A raw entry of ID, type, count and field, for type numbers that the enum does not name.
      block.Directory(8, {{0x9999, type, count, 0xFFFFFF00}});
      TExifData data;
      Load(data, block.Block());
      const TExifTag* tag = data.Sections(ikPrimary).Find(0x9999);
      ASSERT_NE(tag, nullptr);
      EXPECT_EQ(static_cast<int>(tag->DataType()), type);
      // Whatever count the file gave, up to 0xFFFFFFFF, the tag is kept with count 0 and no data.
      EXPECT_EQ(tag->ElementCount(), 0);
      EXPECT_EQ(tag->DataSize(), 0u);
    }
  }
}

// The chain of IFD0, IFD1 and what follows; only the first two are used.
TEST(ExifReader, TheIFDChainEndsAtLoopsAndAtDirectoriesOutsideTheStream) {
  const TEntry primaryEntry = Inline(0x010F, dtAscii, 2, BytesOf("a\0"));
  const TEntry thumbnailEntry = Inline(0x0103, dtShort, 1, MakeBytes({6, 0}));
  struct Case {
    const char* name;
    std::function<void(TTiffBuilder&)> build;
    int thumbnailTags;
  };
  const Case cases[] = {
      {"link past the end", [&](TTiffBuilder& b) { b.Directory(8, {primaryEntry}, 5000); }, 0},
      {"IFD0 links to itself", [&](TTiffBuilder& b) { b.Directory(8, {primaryEntry}, 8); }, 0},
      {"IFD1 links back to IFD0",
       [&](TTiffBuilder& b) { b.Directory(8, {primaryEntry}, 100).Directory(100, {thumbnailEntry}, 8); }, 1},
      {"IFD1 links to itself",
       [&](TTiffBuilder& b) { b.Directory(8, {primaryEntry}, 100).Directory(100, {thumbnailEntry}, 100); }, 1},
      {"IFD2 is read, not used",
       [&](TTiffBuilder& b) {
         // IFD2 repeats IFD0's tag and links back to 8; neither the repeat nor the loop adds to
         // any section.
         b.Directory(8, {primaryEntry}, 100).Directory(100, {thumbnailEntry}, 200).Directory(200, {primaryEntry}, 8);
       },
       1},
      {"IFD2 runs past the end",
       [&](TTiffBuilder& b) {
         // IFD2 at 200 claims 500 entries in a block that ends a few bytes later.
         b.Directory(8, {primaryEntry}, 100).Directory(100, {thumbnailEntry}, 200).Word(200, 500).Long(204, 0);
       },
       1},
      {"IFD1 runs past the end", [&](TTiffBuilder& b) { b.Directory(8, {primaryEntry}, 100).Word(100, 500); }, 0},
  };
  for (const Case& c : cases) {
    TTiffBuilder block(boLittleEndian);
    c.build(block);
    TExifData data;
    Load(data, block.Block());
    // IFD0's single tag survives every case, so a failed or looping chain never costs IFD0.
    EXPECT_EQ(data.Sections(ikPrimary).Count(), 1) << c.name;
    EXPECT_EQ(data.Sections(ikThumbnail).Count(), c.thumbnailTags) << c.name;
  }
}

TEST(ExifReader, IFD0RunningPastTheEndGivesAnEmptyContainer) {
  TExifData data;
  // IFD0 at 8 claims 1000 entries in a 16-byte block: it is dropped, but the header's byte order
  // still holds.
  Load(data, TTiffBuilder(boBigEndian).Word(8, 1000).Long(12, 0).Block());
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_EQ(data.ByteOrder(), boBigEndian);
}

TEST(ExifReader, ALinkThatCannotBeReadIsAReadError) {
  // IFD2 ends with the stream, where its link should be.
  TTiffBuilder block(boLittleEndian);
  // IFD2 at 200 has a count of 0, so its entries fit; the stream then ends where its 4-byte link
  // should be, and this throws, unlike a directory whose entries overrun.
  block.Directory(8, {}, 100).Directory(100, {}, 200).Word(200, 0);
  TExifData data;
  EXPECT_THROW(Load(data, block.Block()), EReadError);
}

TEST(ExifReader, BadHeadersAreRefusedAfterClearing) {
  TExifData data;
  // The XMP packet is set once, to show that neither refused nor failed loads touch it.
  data.XMPPacket().UpdateProperty(TXMPUpdatePolicy::upAddOrUpdate, TXMPSchemaKind::skTIFF, "Make",
                                  TXMPPropertyForm::pfSimple, u"Canon");
  const auto load = [&](const Bytes& block) { Load(data, block); };
  const Bytes exif = BytesOf(std::string_view("Exif\0\0", 6));
  const std::pair<const char*, Bytes> invalidExif[] = {
      {"other signature", Concat({BytesOf(std::string_view("Exif\1\0", 6)), TTiffBuilder(boLittleEndian).Tiff()})},
      {"no NUL after the name", Concat({BytesOf("Exif"), TTiffBuilder(boLittleEndian).Tiff()})},
  };
  const std::pair<const char*, Bytes> invalidTiff[] = {
      {"mark IM", Concat({exif, BytesOf("IM"), MakeBytes({0x2A, 0, 8, 0, 0, 0})})},
      {"43 instead of 42", Concat({exif, BytesOf("II"), MakeBytes({0x2B, 0, 8, 0, 0, 0})})},
      {"42 in the other order", Concat({exif, BytesOf("MM"), MakeBytes({0x2A, 0, 0, 0, 0, 8})})},
  };
  for (const auto& [name, block] : invalidExif) {
    // A tag is added again before each load, to show that the refusal comes after the container
    // has been cleared.
    data.Sections(ikExif).Add(1, dtByte, 1);
    EXPECT_THROW(load(block), EInvalidExifData) << name;
    EXPECT_TRUE(data.IsEmpty()) << name;
  }
  for (const auto& [name, block] : invalidTiff) {
    data.Sections(ikExif).Add(1, dtByte, 1);
    EXPECT_THROW(load(block), EInvalidTiffData) << name;
    EXPECT_TRUE(data.IsEmpty()) << name;
  }
  // Blocks that stop inside the header are read errors, not invalid data: the signature alone, or
  // the signature plus one byte of the mark.
  EXPECT_THROW(load(exif), EReadError);
  EXPECT_THROW(load(Concat({exif, BytesOf("I")})), EReadError);
  EXPECT_FALSE(data.XMPPacket().IsEmpty());
}

// Counts and offsets that point outside the block, or that would make the
// reader reserve more than the block holds, are refused as unreadable values
// before any buffer is made for them; the tags before them stay.
TEST_F(ExifReaderTest, HostileCountsAndOffsetsAreReadErrors) {
  const TEntry make = Inline(0x010F, dtAscii, 2, BytesOf("a\0"));
  struct Case {
    const char* name;
    std::function<void(TTiffBuilder&)> build;
    std::vector<std::uint16_t> primaryLeft;
  };
  const Case cases[] = {
      {"value past the end",
       [&](TTiffBuilder& b) {
         b.Directory(8, {make, At(0x0110, dtAscii, 20, 5000)});
       },
       {0x010F}},
      {"value past the end after unordered tags",
       [&](TTiffBuilder& b) {
         // The bad entry comes third, after two tags in unsorted order; both earlier tags stay and
         // are listed by ID.
         b.Directory(8, {Inline(0x0110, dtAscii, 2, BytesOf("b\0")), make, At(0x0111, dtLong, 2, 5000)});
       },
       {0x010F, 0x0110}},
      {"value running over the end",
       [&](TTiffBuilder& b) {
         // 20 bytes from offset 30 would need the block to reach 50, but it ends at 41.
         b.Directory(8, {make, At(0x0110, dtAscii, 20, 30)}).Raw(40, MakeBytes({0}));
       },
       {0x010F}},
      {"offset wrapping 32 bits",
       [&](TTiffBuilder& b) {
         // 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, which would look like a valid offset if it
         // were added in 32 bits.
         b.Directory(8, {make, At(0x0110, dtAscii, 0x20, 0xFFFFFFF0)});
       },
       {0x010F}},
      {"largest count",
       [&](TTiffBuilder& b) {
         // 0x7FFFFFFF longs would need about 8 GiB, far more than the block holds.
         b.Directory(8, {make, At(0x0110, dtLong, 0x7FFFFFFF, 8)});
       },
       {0x010F}},
      {"count whose size overflows 32 bits",
       [&](TTiffBuilder& b) {
         // 0x20000001 doubles take 0x100000008 bytes, which would truncate to 8 in 32 bits.
         b.Directory(8, {make, At(0x0110, dtDouble, 0x20000001, 8)});
       },
       {0x010F}},
      {"negative count",
       [&](TTiffBuilder& b) {
         // As a signed 32-bit element count, 0xFFFFFFFF is -1, and 0x80000000 below is the lowest
         // value.
         b.Directory(8, {make, At(0x0110, dtShort, 0xFFFFFFFF, 8)});
       },
       {0x010F}},
      {"negative count of bytes",
       [&](TTiffBuilder& b) {
         b.Directory(8, {make, At(0x0110, dtUndefined, 0x80000000, 8)});
       },
       {0x010F}},
      {"Exif directory past the end",
       [&](TTiffBuilder& b) {
         // The pointer tag stays in IFD0, but an unreadable Exif directory is an error, not a
         // silent drop as with IFD0.
         b.Directory(8, {make, At(0x8769, dtLong, 1, 5000)});
       },
       {0x010F, 0x8769}},
      {"Exif directory running past the end",
       [&](TTiffBuilder& b) {
         b.Directory(8, {make, At(0x8769, dtLong, 1, 40)}).Word(40, 100);
       },
       {0x010F, 0x8769}},
      {"one value read over and over",
       [&](TTiffBuilder& b) {
         // 600 tags of the same 1000 bytes, from a block of 9000 bytes.
         b.Directory(8, {make}).Raw(8000, Bytes(1000, 0x55)).Word(8, 601);
         // IFD0's count becomes 601 (the make plus 600 entries), and each entry has type 7 and
         // count 1000 at offset 8000: 600,000 bytes asked of a 9,000-byte block.
         for (std::uint32_t i = 0; i < 600; ++i) {
           b.Word(22 + 12 * i, static_cast<std::uint16_t>(0x1000 + i))
               .Word(24 + 12 * i, 7)
               .Long(26 + 12 * i, 1000)
               .Long(30 + 12 * i, 8000);
         }
       },
       {}},
  };
  for (const Case& c : cases) {
    TTiffBuilder block(boLittleEndian);
    c.build(block);
    // Marking the container modified first shows that even a failed load leaves Modified false.
    data.SetModified(true);
    changes = 0;
    EXPECT_THROW(Load(data, block.Block()), EReadError) << c.name;
    // The repeated-value case only has to stop before its 600th tag; where it stops is left open.
    if (!c.primaryLeft.empty()) {
      EXPECT_EQ(IDs(data.Sections(ikPrimary)), c.primaryLeft) << c.name;
    } else {
      EXPECT_LT(data.Sections(ikPrimary).Count(), 600) << c.name;
    }
    // A failed load reports nothing, and its update bracket must still close.
    EXPECT_EQ(changes, 0) << c.name;
    EXPECT_FALSE(data.Modified()) << c.name;
    ExpectBracketClosed();
  }
}

TEST_F(ExifReaderTest, LoadingReplacesTheContentWithoutAReport) {
  // Exif and thumbnail tags, a bitmap and an XMP property: all but the XMP property must be gone
  // after the load.
  data.Sections(ikExif).Add(0x9000, dtUndefined, 4);
  data.Sections(ikThumbnail).Add(0x0103, dtShort, 1);
  data.Thumbnail().Assign(TBitmap(4, 4));
  data.XMPPacket().UpdateProperty(TXMPUpdatePolicy::upAddOrUpdate, TXMPSchemaKind::skTIFF, "Make",
                                  TXMPPropertyForm::pfSimple, u"Canon");
  data.SetModified(true);
  changes = 0;
  Load(data, TTiffBuilder(boLittleEndian).Directory(8, {Inline(0x010F, dtAscii, 2, BytesOf("a\0"))}).Block());
  EXPECT_EQ(IDs(data.Sections(ikPrimary)), std::vector<std::uint16_t>{0x010F});
  EXPECT_EQ(data.Sections(ikExif).Count(), 0);
  EXPECT_EQ(data.Sections(ikThumbnail).Count(), 0);
  EXPECT_EQ(data.ExistingThumbnail(), nullptr);
  EXPECT_FALSE(data.XMPPacket().IsEmpty());
  EXPECT_EQ(changes, 0);
  // Replacing the whole content counts as neither a change report nor a modification.
  EXPECT_FALSE(data.Modified());
  ExpectBracketClosed();
}

TEST(ExifReader, PlainContainerReadsTheSameSections) {
  // The plain base container reads the same sub-directories and IFD1 as the full one.
  TCustomExifData data;
  TTiffBuilder block(boBigEndian);
  block.Directory(8, {At(0x8769, dtLong, 1, 100)}, 200)
      .Directory(100, {Inline(0x9000, dtUndefined, 4, BytesOf("0230"))})
      .Directory(200, {Inline(0x0103, dtShort, 1, block.Words({6}))});
  Load(data, block.Block());
  EXPECT_EQ(data.Sections(ikExif).Count(), 1);
  EXPECT_EQ(data.Sections(ikThumbnail).Count(), 1);
  // Read tags keep their size: a plain section lets them change within it.
  data.Sections(ikExif).Find(0x9000)->SetAsString("30323231");
  // Growing the read tag from 4 to 8 elements goes beyond its size and is refused.
  EXPECT_THROW(data.Sections(ikExif).Find(0x9000)->SetElementCount(8), EIllegalEditOfExifData);
}

// ---- The thumbnail of a full container ----

class ThumbnailReadTest : public ExifReaderTest {
 protected:
  // IFD0 with one tag, IFD1 at 100 with the given entries, the thumbnail's
  // bytes at 300.
  Bytes BlockWithThumbnail(std::initializer_list<TEntry> ifd1, const Bytes& thumbnail) {
    // IFD0 links to IFD1 at 100, and the thumbnail bytes are placed at 300, after IFD1's entries.
    TTiffBuilder block(boBigEndian);
    block.Directory(8, {Inline(0x010F, dtAscii, 2, BytesOf("a\0"))}, 100).Directory(100, ifd1).Raw(300, thumbnail);
    return block.Block();
  }
};

TEST_F(ThumbnailReadTest, ThumbnailIsReadUpToItsEOIWithoutTheLengthTag) {
  const Bytes picture = EncodedPicture(20, 10);
  // Only the offset tag 0x0201 is given, with no length tag, and trailing bytes follow the
  // picture.
  const Bytes block = BlockWithThumbnail({At(0x0201, dtLong, 1, 300)}, Concat({picture, BytesOf("trailing")}));
  Load(data, block);
  ASSERT_NE(data.ExistingThumbnail(), nullptr);
  EXPECT_EQ(data.Thumbnail().Width(), 20);
  EXPECT_EQ(data.Thumbnail().Height(), 10);
  TMemoryStream saved;
  data.Thumbnail().SaveToStream(saved);
  // Only the bytes up to the picture's end are kept; the trailing bytes are cut off.
  EXPECT_EQ(saved.Bytes(), picture);
  EXPECT_FALSE(data.Thumbnail().Modified());
  EXPECT_FALSE(data.Modified());
  // IFD1 has no size tags, so only the thumbnail's own change is reported.
  EXPECT_EQ(changes, 1);
  // IFD1 keeps only the offset tag, since no size tags are added.
  EXPECT_EQ(data.Sections(ikThumbnail).Count(), 1);
}

TEST_F(ThumbnailReadTest, ThumbnailSizeTagsFollowThePicture) {
  // IFD1 claims a width of 640 for a 20 by 10 picture.
  const Bytes block =
      BlockWithThumbnail({At(0x0100, dtLong, 1, 640), At(0x0201, dtLong, 1, 300)}, EncodedPicture(20, 10));
  Load(data, block);
  const TExifSection& ifd1 = data.Sections(ikThumbnail);
  // After the load, the width tag follows the picture, and the height tag 0x0101 is added with 10.
  EXPECT_EQ(ifd1.GetWordValue(0x0100, 0, 0), 20);
  EXPECT_EQ(ifd1.GetWordValue(0x0101, 0, 0), 10);
  // The thumbnail's change and the tag edits are reported after the load's bracket.
  EXPECT_GT(changes, 1);
  EXPECT_FALSE(data.Modified());
}

TEST_F(ThumbnailReadTest, OnlyAnOffsetOfOneLongLikeElementNamesTheThumbnail) {
  // The offset as a short, as two longs, or under ID 0x0202: none of these loads a thumbnail.
  for (const TEntry& pointer : {At(0x0201, dtShort, 1, 300), At(0x0201, dtLong, 2, 300), At(0x0202, dtLong, 1, 300)}) {
    Load(data, BlockWithThumbnail({pointer}, EncodedPicture(8, 8)));
    EXPECT_EQ(data.ExistingThumbnail(), nullptr);
  }
  TCustomExifData plain;
  // The plain container exposes the offset 300 without decoding a picture.
  Load(plain, BlockWithThumbnail({At(0x0201, dtLong, 1, 300)}, EncodedPicture(8, 8)));
  EXPECT_EQ(plain.GetThumbnailOffset(), std::optional<std::uint32_t>(300));
}

TEST_F(ThumbnailReadTest, DataAtTheThumbnailOffsetMustBeJPEG) {
  EXPECT_THROW(Load(data, BlockWithThumbnail({At(0x0201, dtLong, 1, 300)}, BytesOf("not a picture"))),
               EInvalidJPEGHeader);
  // A header check that passes on data that ends early raises the general JPEG error rather than
  // the header error.
  EXPECT_THROW(Load(data, BlockWithThumbnail({At(0x0201, dtLong, 1, 300)}, MakeBytes({0xFF, 0xD8, 1, 2, 3}))),
               EJPEGError);
  // An offset outside the block is a read error.
  EXPECT_THROW(Load(data, BlockWithThumbnail({At(0x0201, dtLong, 1, 5000)}, {})), EReadError);
  EXPECT_EQ(data.ExistingThumbnail(), nullptr);
  // After the failed loads, IFD0's tag is still there and the container is not marked modified.
  EXPECT_EQ(data.Sections(ikPrimary).Count(), 1);
  EXPECT_FALSE(data.Modified());
}

}  // namespace
}  // namespace vorlanth
