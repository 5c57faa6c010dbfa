/*
 * Exercises the data folder on a real disk: what is written must read back byte for byte, an
 * absent file reads as nothing, and a path that leaves the folder, or names something other than a
 * plain file, throws. Both tests work in a folder named after the process id, so parallel runs
 * don't collide.
 */
#include "base/files.h"
#include "base/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

TEST(Files, KeepsBytesOnDiskAndReportsFailures) {
    const std::string folder = fmt::format("{}quarvell_files_{}", testing::TempDir(), getpid());
    const auto files = openDataFolder(folder);
    // The tail after the zero bytes shows up a reader that stops at the first zero.
    const std::string bytes = std::string(40'000, '\0') + "end";

    EXPECT_FALSE(files->read("deep/file"));
    writeDurably(*files, "deep/file", "first");
    writeDurably(*files, "deep/file", bytes);
    EXPECT_EQ(files->read("deep/file"), bytes);
    EXPECT_FALSE(files->exists("deep/file.tmp"));

    EXPECT_THROW(files->read("deep"), Error);
    EXPECT_THROW(files->write("deep/file/below", ""), Error);
    EXPECT_THROW(files->move("missing", "other"), Error);
    EXPECT_THROW(files->read("deep/../../outside"), Error);
    EXPECT_THROW(files->read("/etc/hostname"), Error);

    files->remove("deep/file");
    // Removing a file that is already gone is no failure.
    files->remove("deep/file");
    EXPECT_FALSE(files->exists("deep/file"));
    std::filesystem::remove_all(folder);
}

// None of them may hang, or take more memory than the largest file allowed.
TEST(Files, RefusesWhatIsNotAnOrdinaryFileOfASaneSize) {
    const std::string folder = fmt::format("{}quarvell_odd_files_{}", testing::TempDir(), getpid());
    const auto files = openDataFolder(folder);
    files->write("plain", "x");
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder + "/endless");
    // One byte over the limit is refused; exactly the limit, below, is read.
    std::filesystem::resize_file(folder + "/plain", Files::largestFile + 1);
    for (const char* name : {"pipe", "endless", "plain"}) EXPECT_THROW(files->read(name), Error) << name;
    std::filesystem::resize_file(folder + "/plain", Files::largestFile);
    EXPECT_EQ(files->read("plain")->size(), Files::largestFile);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace qv
