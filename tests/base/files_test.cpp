#include "base/files.h"
#include "base/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace qv {
namespace {

TEST(Files, KeepsBytesOnDiskAndReportsFailures) {
    const std::string folder = fmt::format("{}quarvell_files_{}", testing::TempDir(), getpid());
    const auto files = openDataFolder(folder);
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
    files->remove("deep/file");
    EXPECT_FALSE(files->exists("deep/file"));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace qv
