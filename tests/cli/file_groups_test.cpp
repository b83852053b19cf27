#include "app/cli/file_groups.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using TGroups = std::vector<std::vector<std::size_t>>;

struct TGroupCase {
  std::vector<std::string> Files;
  bool Overwrite;
  TGroups Groups;
};

class FileGroups : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder_.PathOf("sub"));
    std::filesystem::create_symlink(folder_.PathOf("sub"), folder_.PathOf("alias"));
    test::WriteFile(folder_.PathOf("real.jpg"), {});
    std::filesystem::create_symlink(folder_.PathOf("real.jpg"), folder_.PathOf("link.jpg"));
  }
  std::string P(const std::string& relative) const { return folder_.PathOf(relative); }
  test::TTempFolder folder_;
};

TEST_F(FileGroups, FilesThatTouchACommonFileShareAGroupInTheirOrder) {
  const TGroupCase cases[] = {
      {{P("a.jpg"), P("b.jpg"), P("c.jpg")}, false, {{0}, {1}, {2}}},
      // Both are written as a_Ex.jpg.
      {{P("a.JPG"), P("b.jpg"), P("a.jpg")}, false, {{0, 2}, {1}}},
      // With overwrite each is written over itself.
      {{P("a.JPG"), P("a.jpg")}, true, {{0}, {1}}},
      // One file named twice, once spelled otherwise and once through a link.
      {{P("sub/x.jpg"), P("y.jpg"), P("sub/../sub/./x.jpg"), P("alias/x.jpg")}, false, {{0, 2, 3}, {1}}},
      {{P("x.jpg"), P("x.jpg")}, true, {{0, 1}}},
      // A link to a file is that file.
      {{P("real.jpg"), P("b.jpg"), P("link.jpg")}, true, {{0, 2}, {1}}},
      {{P("sub/real_Ex.jpg"), P("alias/real_Ex.jpg")}, true, {{0, 1}}},
      // a_Ex.jpg is read as a source while the cleaning of a.jpg replaces it.
      {{P("a_Ex.jpg"), P("b.jpg"), P("a.jpg")}, false, {{0, 2}, {1}}},
      // A group is ordered by its files, not by where it met the others.
      {{P("c_Ex.jpg"), P("d.jpg"), P("a.jpg"), P("c.JPEG"), P("a_Ex.jpg"), P("c.jpeg")},
       false,
       {{0}, {1}, {2, 4}, {3, 5}}},
      {{}, false, {}},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& file : c.Files) shown += file.substr(folder_.Path().string().size()) + " ";
    EXPECT_EQ(GroupFilesThatMeet(c.Files, c.Overwrite), c.Groups) << shown;
  }
}

TEST_F(FileGroups, RelativeAndAbsoluteSpellingsMeet) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  const TGroups groups = GroupFilesThatMeet({"a.jpg", P("a.jpg"), "./sub/../a_Ex.jpg"}, false);
  std::filesystem::current_path(before);
  EXPECT_EQ(groups, (TGroups{{0, 1, 2}}));
}

}  // namespace
}  // namespace vorlanth
