#include "files/replacefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh directory per test, removed afterwards.
class ReplaceFileTest : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/stowly-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        path = directory + "/plan.svg";
    }
    void TearDown() override { fs::remove_all(directory); }

    static void PutAt(const std::string& where, const std::string& content) {
        std::ofstream(where, std::ios::binary) << content;
    }
    static std::string GetAt(const std::string& where) {
        std::ifstream in(where, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    mode_t Mode(const std::string& where) const {
        struct stat info {};
        EXPECT_EQ(stat(where.c_str(), &info), 0) << where;
        return info.st_mode & 07777;
    }

    std::string directory;
    std::string path;
};

// Writes half of what it is given, then finds the disk full once little is left: the
// temporary file holds part of the content when the failure comes.
ssize_t FullHalfway(int fd, const void* data, std::size_t size) {
    if (size < 8) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size / 2);
}

// Each step of the replacement failing the way a full disk or a read-only directory makes it.
TEST_F(ReplaceFileTest, FailedReplacementKeepsTheOldFileAndLeavesNoTemporaryFile) {
    struct Case {
        const char* Name;
        FileCalls Calls;
        int Errno;
    };
    FileCalls noTemporary = SystemFileCalls();
    noTemporary.MakeTemporary = [](char*, int) {
        errno = EROFS;
        return -1;
    };
    FileCalls diskFull = SystemFileCalls();
    diskFull.Write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    FileCalls fullHalfway = SystemFileCalls();
    fullHalfway.Write = FullHalfway;
    FileCalls writesNothing = SystemFileCalls();
    writesNothing.Write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
    FileCalls syncFails = SystemFileCalls();
    syncFails.Sync = [](int) {
        errno = EIO;
        return -1;
    };
    FileCalls renameFails = SystemFileCalls();
    renameFails.Rename = [](const char*, const char*) {
        errno = EXDEV;
        return -1;
    };
    const Case cases[] = {{"no temporary file", noTemporary, EROFS},
                          {"disk full", diskFull, ENOSPC},
                          {"disk full halfway", fullHalfway, ENOSPC},
                          {"write makes no progress", writesNothing, EIO},
                          {"sync fails", syncFails, EIO},
                          {"rename fails", renameFails, EXDEV}};
    const std::string old = "<svg>old</svg>\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PutAt(path, old);
        EXPECT_FALSE(ReplaceFileContent(path, "<svg>new</svg>\n" + std::string(100, ' '), c.Calls));
        EXPECT_EQ(errno, c.Errno);
        EXPECT_EQ(GetAt(path), old);
        EXPECT_EQ(Entries(), std::vector<std::string>{"plan.svg"});
    }
    // And with the system's own calls it goes through.
    EXPECT_TRUE(ReplaceFileContent(path, "new", SystemFileCalls()));
    EXPECT_EQ(GetAt(path), "new");
    EXPECT_EQ(Entries(), std::vector<std::string>{"plan.svg"});
}

// Replacing is for a regular file that is there: nothing else by the name is created or
// swapped for a file.
TEST_F(ReplaceFileTest, ReplacementNeedsAnExistingRegularFile) {
    EXPECT_FALSE(ReplaceFileContent(path, "new"));
    EXPECT_EQ(errno, ENOENT);
    fs::create_directory(path);
    EXPECT_FALSE(ReplaceFileContent(path, "new"));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Entries(), std::vector<std::string>{"plan.svg"});
}

// Output files: a new file appears whole or not at all, an old one is replaced whole, and a
// device is written directly; every failure is reported with its reason.
TEST_F(ReplaceFileTest, WriteFileContentNeverLeavesAPartialFile) {
    FileCalls diskFullHalfway = SystemFileCalls();
    diskFullHalfway.Write = FullHalfway;
    const std::string content(100000, 'x');
    const std::string fresh = directory + "/picture.png";
    const std::string old = directory + "/old.svg";
    const mode_t mask = umask(022);

    EXPECT_FALSE(WriteFileContent(fresh, content, diskFullHalfway));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_TRUE(Entries().empty());

    ASSERT_TRUE(WriteFileContent(fresh, content));
    EXPECT_EQ(Mode(fresh), 0644u);
    PutAt(old, "old");
    ASSERT_EQ(chmod(old.c_str(), 0600), 0);
    EXPECT_FALSE(WriteFileContent(old, content, diskFullHalfway));
    EXPECT_EQ(GetAt(old), "old");
    ASSERT_TRUE(WriteFileContent(old, "new"));
    EXPECT_EQ(GetAt(old), "new");
    EXPECT_EQ(Mode(old), 0600u);
    umask(mask);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"old.svg", "picture.png"}));
    EXPECT_EQ(GetAt(fresh), content);

    EXPECT_TRUE(WriteFileContent("/dev/null", content));
    EXPECT_FALSE(WriteFileContent("/dev/full", content));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(WriteFileContent(directory + "/missing/picture.png", content));
    EXPECT_EQ(errno, ENOENT);
}

// A name given without a directory is a file in the working directory: its temporary file goes
// there, and so does the clearing of temporaries a killed save left beside it.
TEST_F(ReplaceFileTest, ABareNameIsWrittenInTheWorkingDirectory) {
    PutAt(directory + "/.stowly-load.png.Ab12Cd.tmp", "stale");
    const fs::path before = fs::current_path();
    fs::current_path(directory);
    const bool written = WriteFileContent("load.png", "png");
    fs::current_path(before);
    ASSERT_TRUE(written);
    EXPECT_EQ(GetAt(directory + "/load.png"), "png");
    EXPECT_EQ(Entries(), std::vector<std::string>{"load.png"});
}

// Whoever points a link at a file in another directory wants that file to get the output: the
// link stays a link, the target is replaced in its own directory and keeps its mode.
TEST_F(ReplaceFileTest, ALinkKeepsPointingAtItsTargetWhichGetsTheContent) {
    fs::create_directory(directory + "/real");
    const std::string target = directory + "/real/plan.svg";
    PutAt(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    fs::create_symlink("real/plan.svg", path);
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "ReplaceFileContent" : "WriteFileContent");
        const std::string content = replace ? "replaced" : "written";
        ASSERT_TRUE(replace ? ReplaceFileContent(path, content) : WriteFileContent(path, content));
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(fs::read_symlink(path), "real/plan.svg");
        EXPECT_EQ(GetAt(target), content);
        EXPECT_EQ(Mode(target), 0640u);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"plan.svg", "real"}));
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(directory + "/real"))
            beside.push_back(entry.path().filename().string());
        EXPECT_EQ(beside, std::vector<std::string>{"plan.svg"});
    }
}

// Temporary files a killed save left behind go; the user's own files beside the target stay,
// whatever they are called (a backup, a copy, a name that looks random), and so do a name of
// almost the temporary's form and the temporary file of a save still running (it holds its
// lock). A write that makes a new file clears them as well as one that replaces an old file.
TEST_F(ReplaceFileTest, OnlyTheTemporariesOfAKilledSaveAreRemoved) {
    struct Case {
        const char* Name;
        bool (*Save)(const std::string& path);
        bool FileThere;
    };
    const Case cases[] = {
        {"RemoveStaleTemporaries",
         [](const std::string& p) {
             RemoveStaleTemporaries(p);
             return true;
         },
         true},
        {"ReplaceFileContent", [](const std::string& p) { return ReplaceFileContent(p, "new"); },
         true},
        {"WriteFileContent, old file",
         [](const std::string& p) { return WriteFileContent(p, "new"); }, true},
        {"WriteFileContent, new file",
         [](const std::string& p) { return WriteFileContent(p, "new"); }, false},
    };
    const std::vector<std::string> kept = {".stowly-other.svg.Ab12Cd.tmp",
                                           ".stowly-plan.svg.Ab12Cd.tmp~",
                                           ".stowly-plan.svg.Ab1.tmp",
                                           ".stowly-plan.svg.runnin.tmp",
                                           "plan.svg.Ab12Cd",
                                           "plan.svg.backup",
                                           "plan.svg.before",
                                           "plan.svg.v2copy",
                                           "stowly-plan.svg.Ab12Cd.tmp"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(directory);
        fs::create_directory(directory);
        if (c.FileThere)
            PutAt(path, "old");
        for (const std::string& name : kept)
            PutAt(directory + "/" + name, "<svg/>");
        for (const char* name : {".stowly-plan.svg.Ab12Cd.tmp", ".stowly-plan.svg.zzzzzz.tmp"})
            PutAt(directory + "/" + name, "<svg/>");
        const std::string running = directory + "/.stowly-plan.svg.runnin.tmp";
        const int held = open(running.c_str(), O_RDONLY);
        ASSERT_GE(held, 0);
        ASSERT_EQ(flock(held, LOCK_EX), 0);

        const bool saved = c.Save(path);
        close(held);
        EXPECT_TRUE(saved);
        std::vector<std::string> expected = kept;
        expected.push_back("plan.svg");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Entries(), expected);
    }
}

// The temporary file has the writer's own form, whichever way the content comes, and a save
// that never finishes leaves one that the next save recognises.
TEST_F(ReplaceFileTest, TheTemporaryFileHasTheWritersOwnName) {
    std::string seen;
    ASSERT_TRUE(WriteFileStreamed(path, [&](int fd) {
        for (const std::string& name : Entries())
            if (name != "plan.svg")
                seen = name;
        return ::write(fd, "new", 3) == 3;
    }));
    ASSERT_EQ(seen.size(), std::string(".stowly-plan.svg.Ab12Cd.tmp").size()) << seen;
    EXPECT_TRUE(seen.starts_with(".stowly-plan.svg.")) << seen;
    EXPECT_TRUE(seen.ends_with(".tmp")) << seen;
    PutAt(directory + "/" + seen, "left by a killed save");
    RemoveStaleTemporaries(path);
    EXPECT_EQ(Entries(), std::vector<std::string>{"plan.svg"});
}

// A writer that gives up by throwing, as a run refused half way does, leaves the old file and no
// temporary, whether the file was there or not.
TEST_F(ReplaceFileTest, AWriterThatThrowsLeavesNoTemporary) {
    const auto throwing = [](int fd) -> bool {
        if (::write(fd, "half", 4) != 4)
            return false;
        throw std::runtime_error("refused");
    };
    PutAt(path, "old");
    EXPECT_THROW(WriteFileStreamed(path, throwing), std::runtime_error);
    EXPECT_EQ(GetAt(path), "old");
    EXPECT_THROW(WriteFileStreamed(directory + "/new.pdf", throwing), std::runtime_error);
    EXPECT_EQ(Entries(), std::vector<std::string>{"plan.svg"});
}

// A library that opens its output by name writes into the temporary file, which then takes the
// target's place as any other content does; its failure leaves the old file and no temporary.
TEST_F(ReplaceFileTest, ContentWrittenByNameReplacesTheFileOnlyWhenWhole) {
    PutAt(path, "old");
    const auto byName = [](bool fail) {
        return [fail](const std::string& name) {
            std::ofstream(name, std::ios::binary | std::ios::trunc) << "by name";
            if (fail)
                errno = EIO;
            return !fail;
        };
    };
    EXPECT_FALSE(WriteFileByName(path, byName(true)));
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(GetAt(path), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"plan.svg"});
    ASSERT_TRUE(WriteFileByName(path, byName(false)));
    EXPECT_EQ(GetAt(path), "by name");
    EXPECT_EQ(Entries(), std::vector<std::string>{"plan.svg"});
}

// A file nobody may write is not replaced behind the user's back (the directory would allow
// the rename): refused with "permission denied", whoever runs the program.
TEST_F(ReplaceFileTest, AReadOnlyFileIsRefused) {
    for (const mode_t mode : {0444u, 0400u, 0000u}) {
        SCOPED_TRACE(mode);
        PutAt(path, "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        EXPECT_FALSE(WriteFileContent(path, "new"));
        EXPECT_EQ(errno, EACCES);
        EXPECT_FALSE(ReplaceFileContent(path, "new"));
        EXPECT_EQ(errno, EACCES);
        EXPECT_EQ(Mode(path), mode);
        EXPECT_EQ(Entries(), std::vector<std::string>{"plan.svg"});
        ASSERT_EQ(chmod(path.c_str(), 0600), 0);
        EXPECT_EQ(GetAt(path), "old");
    }
}

} // namespace

namespace {

// Content written piece by piece as it is made: the name shows the old file until the whole new
// one is there, and a writer that fails half way leaves the old file and no temporary.
TEST_F(ReplaceFileTest, StreamedContentReplacesTheFileOnlyWhenWhole) {
    PutAt(path, "old");
    const auto pieces = [](int count, bool failAtEnd) {
        return [count, failAtEnd](int fd) {
            for (int i = 0; i < count; ++i)
                if (::write(fd, "page\n", 5) != 5)
                    return false;
            if (failAtEnd)
                errno = ENOSPC;
            return !failAtEnd;
        };
    };
    EXPECT_FALSE(WriteFileStreamed(path, pieces(3, true)));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(GetAt(path), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"plan.svg"});
    ASSERT_TRUE(WriteFileStreamed(path, [&](int fd) {
        EXPECT_EQ(GetAt(path), "old") << "the name shows a file still being written";
        return pieces(3, false)(fd);
    }));
    EXPECT_EQ(GetAt(path), "page\npage\npage\n");
    const std::string fresh = directory + "/new.pdf";
    ASSERT_TRUE(WriteFileStreamed(fresh, pieces(1, false)));
    EXPECT_EQ(GetAt(fresh), "page\n");
}

} // namespace
