// What tests need to work on real files: a directory of their own, other programs, and real failures.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <sys/resource.h>

// A new directory that is removed, with all it holds, at the end.
class TTempDirectory {
public:
    explicit TTempDirectory(const std::string& parent = {});
    TTempDirectory(const TTempDirectory&) = delete;
    TTempDirectory& operator=(const TTempDirectory&) = delete;
    ~TTempDirectory();

    std::string operator/(std::string_view name) const;

    std::string Path;
};

// A test that runs with a temporary directory as the current one.
class TSandboxTest : public testing::Test {
protected:
    TSandboxTest();
    ~TSandboxTest() override;

    TTempDirectory Sandbox;
};

void WriteFile(const std::string& path, std::string_view content); // with the directories above it
std::string ReadFile(const std::string& path);

// Relative name to content. A directory's name ends in "/"; a link's content is "-> " and its target.
using TTree = std::map<std::string, std::string>;
void WriteTree(const std::string& root, const TTree& tree);
TTree ReadTree(const std::string& root);

struct TCommandResult {
    int ExitCode;
    std::string Output; // standard output and standard error
};

// Both run a shell command with our own programs on PATH. Shell fails the test unless the exit code is 0.
TCommandResult TryShell(const std::string& command);
std::string Shell(const std::string& command);

// The path of a file below $QUORVEL_SAMPLES; without that variable, nothing, and the test should skip.
std::optional<std::string> SampleFile(std::string_view name);

// While it lives, writing beyond this many bytes of any file fails as on a full disk.
class [[nodiscard]] TFileSizeLimit {
public:
    explicit TFileSizeLimit(std::uint64_t bytes);
    ~TFileSizeLimit();

private:
    rlimit Previous{};
};

// While it lives, permissions hold even when the tests run as root.
class [[nodiscard]] TUnprivileged {
public:
    TUnprivileged();
    ~TUnprivileged();
};
