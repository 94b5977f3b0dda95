// stowly-cli as its own process, where what it does about signals and limits shows: an output
// refused by the system or by the user's protection leaves the old file, no temporary and a
// message naming the file and the reason.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Finished {
    int status = -1; // the exit status, or -1 when a signal ended the program
    int signal = 0;
    std::string err;
};

// Runs stowly-cli with `arguments`, its files limited to `fileLimit` bytes (none for 0).
Finished RunCli(const std::vector<std::string>& arguments, rlim_t fileLimit,
                const std::string& errFile) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (fileLimit > 0) {
            const rlimit limit{fileLimit, fileLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::FILE* err = std::freopen(errFile.c_str(), "w", stderr);
        if (err == nullptr)
            ::_exit(127);
        std::vector<char*> argv;
        static std::string program = STOWLY_CLI;
        argv.push_back(program.data());
        std::vector<std::string> copies = arguments;
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Finished run;
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

std::vector<std::string> Entries(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class OutputFailure : public testing::Test {
  protected:
    QTemporaryDir scratch;
    std::string dir = scratch.filePath("out").toStdString();
    std::string err = scratch.filePath("err.txt").toStdString();
    void SetUp() override { fs::create_directory(dir); }
};

// A file size limit (ulimit -f) fails the write with its own reason instead of ending the
// program with a signal half way through the temporary file.
TEST_F(OutputFailure, AFileSizeLimitIsReportedWithTheFile) {
    const std::string svg = dir + "/load.svg";
    const Finished run = RunCli({"600x400x300", "--svg", svg}, 4096, err);
    EXPECT_EQ(run.signal, 0) << "ended by a signal";
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(svg), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_TRUE(Entries(dir).empty());
}

// A file the user made read-only stays as it was, and the message says why.
TEST_F(OutputFailure, AReadOnlyOutputIsRefusedWithPermissionDenied) {
    const std::string svg = dir + "/load.svg";
    std::ofstream(svg) << "kept";
    ASSERT_EQ(::chmod(svg.c_str(), 0444), 0);
    const Finished run = RunCli({"600x400x300", "--svg", svg}, 0, err);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(svg + ": Permission denied"), std::string::npos) << run.err;
    std::ifstream in(svg);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"load.svg"});
}

} // namespace
