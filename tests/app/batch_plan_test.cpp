#include "app/job/batch_plan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>

#include "platform/scope_guard.h"
#include "tests/support/child_process.h"
#include "tests/support/deep_folder.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

namespace fs = std::filesystem;
using TLines = std::vector<std::string>;

// Each step as a line: "clean", "missing", "folder", "special",
// "repeated N" (the earlier name's index), "earlier output of N" (the index
// of the name that writes it) or the refusal's message.
TLines Steps(const std::vector<TPlannedName>& plan) {
  TLines steps;
  for (const TPlannedName& planned : plan) {
    switch (planned.Step) {
      case TPlanStep::psClean:
        steps.push_back("clean");
        break;
      case TPlanStep::psMissing:
        steps.push_back("missing");
        break;
      case TPlanStep::psFolder:
        steps.push_back("folder");
        break;
      case TPlanStep::psSpecial:
        steps.push_back("special");
        break;
      case TPlanStep::psRepeated:
        steps.push_back("repeated " + std::to_string(planned.Earlier));
        break;
      case TPlanStep::psRefused:
        steps.push_back(planned.Refusal);
        break;
      case TPlanStep::psEarlierOutput:
        steps.push_back("earlier output of " + std::to_string(planned.Earlier));
        break;
    }
  }
  return steps;
}

class BatchPlan : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(P("sub"));
    fs::create_symlink(P("sub"), P("alias"));
    for (const char* name : {"y.jpg", "y_Ex.jpg", "x.JPG", "x.jpg", "a.jpg", "a_Ex.jpg", "real.jpg", "c.JPEG", "c.jpeg",
                             "c_Ex.jpg", "d.jpg", "sub/s.jpg", "sub/s_Ex.jpg", "ro.jpg", "ro_Ex.jpg"}) {
      test::WriteFile(P(name), {});
    }
    fs::create_symlink(P("real.jpg"), P("link.jpg"));
    fs::create_symlink(P("y_Ex.jpg"), P("ylink.jpg"));
    fs::create_symlink(P("gone.jpg"), P("dangling.jpg"));
    ASSERT_EQ(::mkfifo(P("pipe.jpg").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(P("ro.jpg").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(P("ro_Ex.jpg").c_str(), 0444), 0);
  }
  std::string P(const std::string& relative) const { return folder_.PathOf(relative); }
  test::TTempFolder folder_;
};

struct TPlanCase {
  std::vector<std::string> Names;
  bool Overwrite;
  TLines Steps;
};

TEST_F(BatchPlan, RefusesEveryOutputThatWouldReplaceAnotherFileOfTheBatch) {
  const auto outputInBatch = [&](const std::string& name, const char* output) {
    return P(name) + ": not cleaned: its output " + output + " is also a photo of this batch";
  };
  const auto sharedOutput = [&](const std::string& name, const std::string& other, const char* output) {
    return P(name) + ": not cleaned: " + P(other) + " of this batch has the same output " + output;
  };
  const TPlanCase cases[] = {
      {{P("a.jpg"), P("d.jpg"), P("x.jpg")}, false, {"clean", "clean", "clean"}},
      // y_Ex.jpg beside y.jpg is y.jpg's earlier output, which its new one
      // replaces; it is no source, in whatever order they come.
      {{P("y.jpg"), P("y_Ex.jpg")}, false, {"clean", "earlier output of 0"}},
      {{P("y_Ex.jpg"), P("y.jpg")}, false, {"earlier output of 1", "clean"}},
      {{P("alias/s.jpg"), P("sub/s_Ex.jpg")}, false, {"clean", "earlier output of 0"}},
      // A link to it is read as a source: the output would change under it.
      {{P("y.jpg"), P("ylink.jpg")}, false, {outputInBatch("y.jpg", "y_Ex.jpg"), "clean"}},
      // Both are written as x_Ex.jpg: the first keeps it.
      {{P("x.JPG"), P("d.jpg"), P("x.jpg")}, false, {"clean", "clean", sharedOutput("x.jpg", "x.JPG", "x_Ex.jpg")}},
      {{P("x.JPG"), P("x.jpg")}, true, {"clean", "clean"}},
      {{P("c_Ex.jpg"), P("d.jpg"), P("a.jpg"), P("c.JPEG"), P("a_Ex.jpg"), P("c.jpeg")},
       false,
       {"clean", "clean", "clean", "clean", "earlier output of 2", sharedOutput("c.jpeg", "c.JPEG", "c_Ex.jpeg")}},
      {{}, false, {}},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& name : c.Names) shown += name.substr(folder_.Path().string().size()) + " ";
    EXPECT_EQ(Steps(PlanBatch(c.Names, c.Overwrite)), c.Steps) << shown << (c.Overwrite ? "(overwrite)" : "");
  }
}

// One file named twice is cleaned once: spelled otherwise, through a linked
// folder, or through a link written over (with overwrite, or an _Ex name).
TEST_F(BatchPlan, TakesAFileNamedTwiceOnce) {
  const TPlanCase cases[] = {
      {{P("a.jpg"), P("d.jpg"), P("a.jpg")}, false, {"clean", "clean", "repeated 0"}},
      {{P("sub/s.jpg"), P("y.jpg"), P("sub/../sub/./s.jpg"), P("alias/s.jpg")},
       false,
       {"clean", "clean", "repeated 0", "repeated 0"}},
      {{P("real.jpg"), P("link.jpg")}, true, {"clean", "repeated 0"}},
      {{P("link.jpg"), P("d.jpg"), P("real.jpg")}, true, {"clean", "clean", "repeated 0"}},
      {{P("sub/s_Ex.jpg"), P("alias/s_Ex.jpg")}, false, {"clean", "repeated 0"}},
      // Beside its link the same file gives another output, which harms nobody.
      {{P("real.jpg"), P("link.jpg"), P("./link.jpg")}, false, {"clean", "clean", "repeated 1"}},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& name : c.Names) shown += name.substr(folder_.Path().string().size()) + " ";
    EXPECT_EQ(Steps(PlanBatch(c.Names, c.Overwrite)), c.Steps) << shown << (c.Overwrite ? "(overwrite)" : "");
  }
}

// Only without overwrite, and only where no NAME.ext writes it, is a name
// ending in _Ex cleaned in place by the output-name rule.
TEST_F(BatchPlan, MarksANameCleanedInPlaceForItsEnding) {
  const std::vector<TPlannedName> plan = PlanBatch({P("y_Ex.jpg"), P("y.jpg"), P("a_Ex.jpg"), P("d.jpg")}, false);
  EXPECT_EQ(Steps(plan), (TLines{"earlier output of 1", "clean", "clean", "clean"}));
  EXPECT_EQ(plan[2].InPlaceByName, true);
  EXPECT_EQ(plan[1].InPlaceByName || plan[3].InPlaceByName, false);
  const std::vector<TPlannedName> overwritten = PlanBatch({P("y_Ex.jpg"), P("y.jpg"), P("a_Ex.jpg")}, true);
  EXPECT_EQ(Steps(overwritten), (TLines{"clean", "clean", "clean"}));
  for (const TPlannedName& planned : overwritten) EXPECT_FALSE(planned.InPlaceByName);
}

TEST_F(BatchPlan, RelativeAndAbsoluteSpellingsMeet) {
  const fs::path before = fs::current_path();
  fs::current_path(folder_.Path());
  TScopeGuard back([&] { fs::current_path(before); });
  EXPECT_EQ(Steps(PlanBatch({"a.jpg", P("a.jpg"), "./sub/../a.jpg", "y.jpg", "y_Ex.jpg"}, false)),
            (TLines{"clean", "repeated 0", "repeated 0", "clean", "earlier output of 3"}));
}

TEST_F(BatchPlan, SaysWhatIsNoFileToClean) {
  EXPECT_EQ(Steps(PlanBatch({P("missing.jpg"), P("dangling.jpg"), P("sub"), P("alias"), P("pipe.jpg"), "/dev/null",
                             P("a.jpg/x.jpg"), ""},
                            false)),
            (TLines{"missing", "missing", "folder", "folder", "special", "special", "missing", "missing"}));
}

// A read-only photo is the user's wish that it stay as it is: it is not
// written over, though a copy beside it may be made.
TEST_F(BatchPlan, RefusesToWriteAReadOnlyFileOverItself) {
  const std::string refused = P("ro.jpg") + ": read-only file, not replaced";
  EXPECT_EQ(Steps(PlanBatch({P("ro.jpg"), P("a.jpg")}, true)), (TLines{refused, "clean"}));
  EXPECT_EQ(Steps(PlanBatch({P("ro.jpg")}, false)), TLines{"clean"});
  EXPECT_EQ(Steps(PlanBatch({P("ro_Ex.jpg")}, false)), TLines{P("ro_Ex.jpg") + ": read-only file, not replaced"});
}

// Files meet by what they are, not by how they are spelled: a link planted
// at an output's name to another photo of the batch is seen for it.
TEST_F(BatchPlan, SeesAnOutputNameThatLinksToAPhotoOfTheBatch) {
  fs::create_symlink("d.jpg", P("e_Ex.jpg"));
  fs::create_symlink("x.jpg", P("f_Ex.jpg"));
  for (const char* name : {"e.jpg", "f.jpg"}) test::WriteFile(P(name), {});
  const auto outputInBatch = [&](const std::string& name, const char* output) {
    return P(name) + ": not cleaned: its output " + output + " is also a photo of this batch";
  };
  EXPECT_EQ(Steps(PlanBatch({P("e.jpg"), P("d.jpg")}, false)), (TLines{outputInBatch("e.jpg", "e_Ex.jpg"), "clean"}));
  EXPECT_EQ(Steps(PlanBatch({P("alias/../f.jpg"), P("./x.jpg")}, false)),
            (TLines{outputInBatch("alias/../f.jpg", "f_Ex.jpg"), "clean"}));
  fs::create_symlink("g.jpg", P("g_Ex.jpg"));
  test::WriteFile(P("g.jpg"), {});
  EXPECT_EQ(Steps(PlanBatch({P("g.jpg")}, false)), (TLines{outputInBatch("g.jpg", "g_Ex.jpg")}));
}

// The owner's bit is not the whole answer: the system decides whether
// this user may replace the file (its group's and others' bits) and write
// in its folder. Checked as another user, for whom root's files are such.
TEST_F(BatchPlan, RefusesToWriteOverItselfWhatTheSystemWillNotLetThisUserReplace) {
  fs::create_directory(P("theirs"));
  fs::create_directory(P("mine"));
  for (const char* name : {"theirs/open.jpg", "mine/locked.jpg"}) test::WriteFile(P(name), {});
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(P("theirs").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(P("theirs/open.jpg").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(P("mine").c_str(), 0755), 0);
  const uid_t other = 65534;
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(P("mine/locked.jpg").c_str(), other, other), 0);
    ASSERT_EQ(::chown(P("mine").c_str(), other, other), 0);
    ASSERT_EQ(::chmod(P("mine").c_str(), 0555), 0);
  }
  const std::string refused = P("theirs/open.jpg") + ": read-only file, not replaced";
  const int result = test::RunInChild([&] {
    if (::geteuid() != 0) return test::kChildCannotRun;
    if (::setresgid(other, other, other) != 0 || ::setresuid(other, other, other) != 0) return test::kChildCannotRun;
    const TLines steps = Steps(PlanBatch({P("theirs/open.jpg"), P("mine/locked.jpg")}, true));
    const TLines expected{P("theirs/open.jpg") + ": read-only file, not replaced",
                          P("mine/locked.jpg") + ": read-only file, not replaced"};
    if (steps == expected) return 0;
    for (const std::string& step : steps) std::fprintf(stderr, "%s\n", step.c_str());
    return 1;
  });
  if (result == test::kChildCannotRun) GTEST_SKIP() << "cannot become another user (not root)";
  EXPECT_EQ(result, 0);
}

TEST_F(BatchPlan, RefusesAPathTooLongToOpenWithItsLength) {
  const test::TDeepFolder deep(folder_.Path().string(), PATH_MAX);
  const std::string name(test::TDeepFolder::kLevelLength, 'p');
  deep.WriteFile(name, {});
  const std::string photo = deep.Path() + "/" + name;
  EXPECT_EQ(Steps(PlanBatch({photo, P("a.jpg")}, false)),
            (TLines{photo + ": path too long to open (" + std::to_string(photo.size()) + " bytes)", "clean"}));
}

}  // namespace
}  // namespace vorlanth
