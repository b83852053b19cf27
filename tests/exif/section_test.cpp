/*
 * Tests TExifSection's tag list, which stays sorted by ascending id with each id unique. It covers
 * lookup, renumbering, removal during enumeration, bulk removal, assignment, type and count
 * checks, and padding removal. SectionTest counts the owning TExifData's OnChange calls, to check
 * how often each edit reports and that refused edits report nothing. Extendable sections built
 * with a null owner hold tags without any container. A section of a plain TCustomExifData refuses
 * edits that would change the layout of a read block.
 */
#include "metadata/exif/section.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "tests/support/exif_values.h"

namespace vorlanth {
namespace {

using enum TExifDataType;
using test::DataOf;
using test::MakeBytes;
using Ids = std::vector<std::uint16_t>;

// Enumeration follows the stored order, so the result shows the section's sort order.
Ids IdsOf(const TExifSection& section) {
  Ids ids;
  for (const TExifTag* tag : section) ids.push_back(tag->ID());
  return ids;
}

// Adds one-element dtShort tags in the order given, so the tests can check that the section sorts
// them.
void AddAll(TExifSection& section, const Ids& ids) {
  for (std::uint16_t id : ids) section.Add(id, dtShort, 1);
}

// A container whose OnChange calls are counted.
class SectionTest : public ::testing::Test {
 protected:
  SectionTest() {
    data.SetOnChange([this](TObject*) { ++changes; });
  }
  TExifSection& Primary() { return data.Sections(TExifIfdKind::ikPrimary); }

  TExifData data;
  int changes = 0;
};

// Five adds give five reports, and the ends of the range, 0 and 0xFFFF, sort correctly. A
// duplicate id throws with the id in the message, keeps the existing dtShort tag and reports
// nothing.
TEST_F(SectionTest, AddKeepsAscendingOrderAndRefusesDuplicates) {
  AddAll(Primary(), {5, 1, 3, 0xFFFF, 0});
  EXPECT_EQ(IdsOf(Primary()), (Ids{0, 1, 3, 5, 0xFFFF}));
  EXPECT_EQ(changes, 5);
  try {
    Primary().Add(3, dtAscii, 2);
    FAIL() << "no exception";
  } catch (const ETagAlreadyExists& e) {
    EXPECT_EQ(e.Message(), "Tag with ID of \"3\" already exists in section");
  }
  EXPECT_EQ(IdsOf(Primary()), (Ids{0, 1, 3, 5, 0xFFFF}));
  EXPECT_EQ(Primary().Find(3)->DataType(), dtShort);
  EXPECT_EQ(changes, 5);
}

// An id that falls between stored ids, or above all of them, gives null from Find and no index
// from FindIndex. FindIndex otherwise returns the sorted position.
TEST_F(SectionTest, FindStopsAtTheFirstGreaterId) {
  AddAll(Primary(), {0x8769, 0x9003});
  EXPECT_EQ(Primary().Find(0x9000), nullptr);
  EXPECT_FALSE(Primary().FindIndex(0x9000).has_value());
  EXPECT_EQ(Primary().FindIndex(0x9003), 1);
  EXPECT_EQ(Primary().Find(0x8769), &Primary().Tags(0));
  EXPECT_EQ(Primary().Find(0xFFFF), nullptr);
}

// SetID moves the same tag object to its sorted place. For example, {1,3,5} with 1 changed to 4
// becomes {3,4,5}, and Find under the new id returns that object.
TEST_F(SectionTest, IdChangeMovesTheTagToItsPlace) {
  struct Case {
    Ids before;
    std::uint16_t from, to;
    Ids after;
  };
  const Case cases[] = {
      {{1, 3, 5}, 1, 4, {3, 4, 5}}, {{2, 3, 5}, 2, 0, {0, 3, 5}}, {{1, 3, 5}, 1, 9, {3, 5, 9}},
      {{1, 3, 5}, 5, 2, {1, 2, 3}}, {{1, 3, 5}, 3, 4, {1, 4, 5}}, {{7}, 7, 1, {1}},
  };
  for (const auto& c : cases) {
    TExtendableExifSection section(nullptr, TExifIfdKind::ikExif);
    AddAll(section, c.before);
    TExifTag* moved = section.Find(c.from);
    moved->SetID(c.to);
    EXPECT_EQ(IdsOf(section), c.after) << c.from << "->" << c.to;
    EXPECT_EQ(section.Find(c.to), moved);
  }
}

// Renumbering to a taken id throws before any change or report.
TEST_F(SectionTest, IdChangeToATakenIdChangesNothing) {
  AddAll(Primary(), {1, 3, 5});
  changes = 0;
  EXPECT_THROW(Primary().Find(1)->SetID(5), ETagAlreadyExists);
  EXPECT_EQ(IdsOf(Primary()), (Ids{1, 3, 5}));
  EXPECT_EQ(changes, 0);
}

// Removing the tag just visited must not skip or repeat later tags, so every case visits 1, 3 and
// 5 exactly once.
TEST_F(SectionTest, EnumeratorSurvivesRemovalOfTheCurrentTag) {
  struct Case {
    Ids removeWhenSeen;
    Ids after;
  };
  const Case cases[] = {{{3}, {1, 5}}, {{1, 3, 5}, {}}, {{5}, {1, 3}}, {{}, {1, 3, 5}}};
  for (const auto& c : cases) {
    TExtendableExifSection section(nullptr, TExifIfdKind::ikExif);
    AddAll(section, {1, 3, 5});
    Ids visited;
    for (TExifTag* tag : section) {
      visited.push_back(tag->ID());
      if (std::find(c.removeWhenSeen.begin(), c.removeWhenSeen.end(), tag->ID()) != c.removeWhenSeen.end()) {
        section.Remove(tag->ID());
      }
    }
    EXPECT_EQ(visited, (Ids{1, 3, 5}));
    EXPECT_EQ(IdsOf(section), c.after);
  }
}

// Remove returns whether the id was found and reports only when it was. Delete works by index.
// After two removals, 2 tags remain, so index 2 and -1 both throw EListError.
TEST_F(SectionTest, RemoveAndDeleteFreeTagsAndReport) {
  AddAll(Primary(), {1, 2, 3, 4});
  changes = 0;
  EXPECT_TRUE(Primary().Remove(2));
  EXPECT_FALSE(Primary().Remove(2));
  EXPECT_EQ(changes, 1);
  Primary().Delete(0);
  EXPECT_EQ(IdsOf(Primary()), (Ids{3, 4}));
  EXPECT_THROW(Primary().Delete(2), EListError);
  EXPECT_THROW(Primary().Tags(-1), EListError);
  EXPECT_EQ(changes, 2);
}

// Removing by list reports once and skips the absent id 9. Clear reports once, and clearing an
// empty section reports nothing.
TEST_F(SectionTest, ListRemovalAndClearReportOnce) {
  AddAll(Primary(), {1, 2, 3, 4});
  changes = 0;
  Primary().Remove({1, 3, 9});
  EXPECT_EQ(IdsOf(Primary()), (Ids{2, 4}));
  EXPECT_EQ(changes, 1);
  Primary().Clear();
  EXPECT_EQ(Primary().Count(), 0);
  EXPECT_EQ(changes, 2);
  Primary().Clear();
  EXPECT_EQ(changes, 2);
}

// AddOrUpdate returns the existing tag and changes its type, count and data in place; one dtLong
// element takes 4 bytes. Count staying 1 shows no second tag was added.
TEST_F(SectionTest, AddOrUpdateAddsOrRetypesInPlace) {
  TExifTag& added = Primary().AddOrUpdate(7, dtLong, 1);
  EXPECT_EQ(added.DataSize(), 4u);
  TExifTag& updated = Primary().AddOrUpdate(7, dtShort, 2, MakeBytes({1, 0, 2, 0}));
  EXPECT_EQ(&updated, &added);
  EXPECT_EQ(updated.DataType(), dtShort);
  EXPECT_EQ(updated.AsString(), "1,2");
  EXPECT_EQ(Primary().Count(), 1);
}

// Assign replaces every tag with a copy from a section of another kind and reports once. The
// copies belong to Primary, not to the source. Assigning a section to itself keeps its tags.
TEST_F(SectionTest, AssignCopiesEveryTagWithOneReport) {
  TExtendableExifSection source(nullptr, TExifIfdKind::ikGps);
  source.Add(2, dtAscii, 0).SetAsString("N");
  source.Add(6, dtRational, 0).SetAsString("1/3,2");
  AddAll(Primary(), {1, 4});
  changes = 0;
  Primary().Assign(source);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(IdsOf(Primary()), (Ids{2, 6}));
  EXPECT_EQ(Primary().Find(2)->AsString(), "N");
  EXPECT_EQ(DataOf(*Primary().Find(6)), DataOf(*source.Find(6)));
  EXPECT_EQ(Primary().Find(6)->Section(), &Primary());

  Primary().Assign(Primary());
  EXPECT_EQ(IdsOf(Primary()), (Ids{2, 6}));
}

// TagExists needs the type to be in the given set and ElementCount to be at least minCount. A
// missing id is always false.
TEST_F(SectionTest, TagExistsChecksTypeAndCount) {
  Primary().Add(1, dtShort, 2);
  Primary().Add(2, dtAscii, 0);
  struct Case {
    std::uint16_t id;
    TExifDataTypes types;
    std::int32_t minCount;
    bool exists;
  };
  const Case cases[] = {
      {1, {dtShort}, 1, true},           {1, {dtShort, dtLong}, 2, true}, {1, {dtShort}, 3, false},
      {1, {dtLong, dtSShort}, 1, false}, {2, {dtAscii}, 0, true},         {2, {dtAscii}, 1, false},
      {3, {dtShort}, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Primary().TagExists(c.id, c.types, c.minCount), c.exists) << c.id;
}

// Only the 0xEA1C tag is removed, and the call returns false when there is none.
TEST_F(SectionTest, RemovePaddingTagRemovesOnlyTheFirst) {
  TExtendableExifSection section(nullptr, TExifIfdKind::ikExif);
  section.Add(1, dtShort, 1);
  EXPECT_FALSE(section.RemovePaddingTag());
  section.Add(0xEA1C, dtUndefined, 0).SetAsString("1CEA0000");
  EXPECT_TRUE(section.RemovePaddingTag());
  EXPECT_EQ(IdsOf(section), (Ids{1}));
  EXPECT_FALSE(section.RemovePaddingTag());
}

// A plain section takes only edits that keep a read block's layout. Its tags
// come from reading a block; a tag that names the section shows its checks.
TEST(PlainSection, RefusesEditsThatChangeTheLayout) {
  TCustomExifData data;
  TExifSection& section = data.Sections(TExifIfdKind::ikExif);
  EXPECT_EQ(dynamic_cast<TExtendableExifSection*>(&section), nullptr);
  EXPECT_THROW(section.Add(1, dtShort, 1), EIllegalEditOfExifData);
  EXPECT_THROW(section.AddOrUpdate(1, dtShort, 1), EIllegalEditOfExifData);
  EXPECT_FALSE(section.Remove(1));
  EXPECT_EQ(section.Count(), 0);

  // The tag starts at 8 bytes, one rational. Retyping is allowed while the size stays within 8
  // bytes, or up to 4 bytes in any case. Six shorts (12 bytes) and three rationals from "1,2,3"
  // (24 bytes) throw, as does SetID. The refused edits leave the dtSLong by 2 state unchanged.
  TExifTag tag(&section, 0x829A, dtRational, 1);
  tag.UpdateData(dtRational, 1, MakeBytes({1, 0, 0, 0, 2, 0, 0, 0}));  // 8 bytes again
  tag.UpdateData(dtShort, 2);                                          // up to 4 bytes always
  tag.UpdateData(dtSLong, 2);                                          // back to 8
  EXPECT_THROW(tag.UpdateData(dtShort, 6), EIllegalEditOfExifData);    // 12 bytes
  EXPECT_THROW(tag.SetAsString("1,2,3"), EIllegalEditOfExifData);
  EXPECT_THROW(tag.SetID(0x829D), EIllegalEditOfExifData);
  EXPECT_EQ(tag.ID(), 0x829A);
  EXPECT_EQ(tag.DataType(), dtSLong);
  EXPECT_EQ(tag.ElementCount(), 2);

  // A 2-byte tag may grow to 4 bytes as dtLong, but three shorts need 6 bytes and are refused.
  TExifTag small(&section, 0x0001, dtShort, 1);
  small.UpdateData(dtLong, 1);
  EXPECT_THROW(small.UpdateData(dtShort, 3), EIllegalEditOfExifData);
}

}  // namespace
}  // namespace vorlanth
