#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "app/job/process_file.h"
#include "platform/exceptions.h"
#include "tests/support/bytes.h"
#include "tests/support/cleaned_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/umask.h"

namespace vorlanth {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::BytesOf;
using test::HasExifSegment;
using test::ReadFile;

constexpr uid_t kNobody = 65534;

// What the cleaning job does when the names around it are links, belong to
// another user or change while it works: it never writes through a link
// at the output's name, never takes a file of another owner, and never
// waits on what is put in a photo's place.
class FileSafetyPosixTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(folder_.Path() / "photos"); }
  std::string P(const std::string& name) const { return folder_.PathOf("photos/" + name); }
  std::string Copy(const std::string& sample, const std::string& name) { return test::CopySample(sample, P(name)); }
  test::TTempFolder folder_;
};

// Each link is put at the output's name of a.jpg before it is cleaned; the
// file it points to must come out as it went in.
TEST_F(FileSafetyPosixTest, ALinkAtTheOutputsNameIsNeverWrittenThrough) {
  struct TCase {
    const char* What;
    const char* LinkTarget;  // relative to the photos folder
    std::function<void(const std::string& link)> Plant;
  };
  const TCase cases[] = {
      {"to another photo", "b.jpg", {}},
      {"to a file outside the folder", "../notes.txt", {}},
      {"to the photo itself, read-only", "a.jpg", {}},
      {"planted by another user", "../system.conf",
       [](const std::string& link) {
         if (::geteuid() == 0) {
           ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
         }
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string source = Copy("exif_only.jpg", "a.jpg");
    Copy("gps_thumbnail_xmp.jpg", "b.jpg");
    test::WriteFile(folder_.PathOf("notes.txt"), BytesOf("my notes"));
    test::WriteFile(folder_.PathOf("system.conf"), BytesOf("setting=1"));
    if (std::string(c.LinkTarget) == "a.jpg") {
      ASSERT_EQ(::chmod(source.c_str(), 0444), 0);
    }
    fs::create_symlink(c.LinkTarget, P("a_Ex.jpg"));
    if (c.Plant) c.Plant(P("a_Ex.jpg"));
    const std::string target = fs::path(P(c.LinkTarget)).lexically_normal().string();
    const Bytes before = ReadFile(target);
    try {
      ProcessFile(source, false);
      ADD_FAILURE() << "cleaned through the link";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file \"" + P("a_Ex.jpg") +
                                 "\". It is a symbolic link, which is never "
                                 "written through");
    }
    EXPECT_EQ(ReadFile(target), before);
    EXPECT_TRUE(fs::is_symlink(P("a_Ex.jpg")));
    fs::remove_all(folder_.Path() / "photos");
    fs::create_directory(folder_.Path() / "photos");
  }
}

// A link the user names as the photo is followed to read it, and with
// overwrite the file it points to is replaced; the link stays a link.
TEST_F(FileSafetyPosixTest, OverwritingAPhotoNamedByALinkReplacesTheFileItPointsTo) {
  const std::string real = Copy("exif_only.jpg", "real.jpg");
  fs::create_symlink("real.jpg", P("link.jpg"));
  const TFileResult result = ProcessFile(P("link.jpg"), true);
  EXPECT_EQ(result.Outcome, TFileOutcome::foCleaned);
  EXPECT_FALSE(HasExifSegment(real));
  EXPECT_TRUE(fs::is_symlink(P("link.jpg")));
  EXPECT_EQ(folder_.Names("photos"), (std::vector<std::string>{"link.jpg", "real.jpg"}));
}

// Every output has the source's bits less the umask and the running user
// as its owner; a file of another user at the output's name is refused.
TEST_F(FileSafetyPosixTest, OutputsHaveTheSourcesBitsAndAFileOfAnotherUserIsNotReplaced) {
  test::TUmask mask(022);
  struct TCase {
    const char* What;
    mode_t Source;
    mode_t Earlier;  // of an earlier output, 0 for none
    bool EarlierOfAnotherUser;
    mode_t Output;  // 0: refused
  };
  const TCase cases[] = {
      {"private photo, earlier copy open to all", 0600, 0644, false, 0600},
      {"private photo, no earlier copy", 0600, 0, false, 0600},
      {"shared photo, earlier private copy", 0664, 0600, false, 0644},
      {"earlier copy made by another user, writable by all", 0644, 0666, true, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string source = Copy("exif_only.jpg", "a.jpg");
    ASSERT_EQ(::chmod(source.c_str(), c.Source), 0);
    const std::string output = P("a_Ex.jpg");
    if (c.Earlier != 0) {
      test::WriteFile(output, BytesOf("earlier"));
      ASSERT_EQ(::chmod(output.c_str(), c.Earlier), 0);
    }
    if (c.EarlierOfAnotherUser && ::chown(output.c_str(), kNobody, kNobody) != 0) {
      GTEST_SKIP() << "cannot give a file to another user";
    }
    if (c.Output == 0) {
      EXPECT_THROW(ProcessFile(source, false), EFCreateError);
      EXPECT_EQ(ReadFile(output), BytesOf("earlier"));
      struct stat info {};
      ASSERT_EQ(::stat(output.c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, kNobody);
    } else {
      ProcessFile(source, false);
      struct stat info {};
      ASSERT_EQ(::stat(output.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, c.Output);
      EXPECT_EQ(info.st_uid, ::geteuid());
    }
    fs::remove(output);
  }
}

// The photo's name is swapped with a pipe again and again while it is
// cleaned: whenever the job opens the pipe, it must pass it over at once,
// never wait for a writer. A job caught waiting is set free by the test
// (which opens the pipe to write) and the test fails.
TEST_F(FileSafetyPosixTest, APipeSwappedInForThePhotoIsNeverWaitedOn) {
  const std::string photo = Copy("exif_only.jpg", "a.jpg");
  const std::string pipe = P("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    while (!stop) ::renameat2(AT_FDCWD, photo.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE);
  });
  auto cleaning = std::async(std::launch::async, [&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int passedOver = 0;
    while (std::chrono::steady_clock::now() < end) {
      try {
        if (!ProcessFile(photo, false).Processed()) ++passedOver;
      } catch (const Exception&) {
        // The photo changed while it was cleaned: refused, as it should be.
      }
    }
    return passedOver;
  });
  const bool finished = cleaning.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  stop = true;
  swapper.join();
  if (!finished) {
    for (const std::string& name : {photo, pipe}) {
      const int writer = ::open(name.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
  }
  const int passedOver = cleaning.get();
  EXPECT_TRUE(finished) << "the job waited on the pipe";
  RecordProperty("PassedOver", passedOver);
}

}  // namespace
}  // namespace vorlanth
