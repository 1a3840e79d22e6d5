#include "tests/support/Sandbox.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LinkMark = "-> ";

// Root passes permission checks by its capabilities alone; without them it is an owner like any other.
void SetPrivileged(bool privileged) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, 2> sets{};
    ASSERT_EQ(syscall(SYS_capget, &header, sets.data()), 0);
    for (auto& set : sets)
        set.effective = privileged ? set.permitted : 0;
    ASSERT_EQ(syscall(SYS_capset, &header, sets.data()), 0);
}

} // namespace

TTempDirectory::TTempDirectory(const std::string& parent)
    : Path(JoinPath(parent.empty() ? TempDirectory() : parent, "quorvel-test-XXXXXX")) {
    if (!mkdtemp(Path.data()))
        throw std::runtime_error("Cannot create " + Path);
    Path = fs::canonical(Path);
}

TTempDirectory::~TTempDirectory() {
    std::error_code error;
    fs::remove_all(Path, error);
    // Tests leave behind locked directories, and trees too deep for a path.
    if (error)
        TryShell("chmod -R u+rwx '" + Path + "'; rm -rf '" + Path + "'");
}

std::string TTempDirectory::operator/(std::string_view name) const {
    return JoinPath(Path, name);
}

TSandboxTest::TSandboxTest() {
    fs::current_path(Sandbox.Path);
}

TSandboxTest::~TSandboxTest() {
    SetCurrentDir("/");
}

void WriteFile(const std::string& path, std::string_view content) {
    ForceDirectories(ExtractFileDir(path));
    std::ofstream file(path, std::ios::binary);
    ASSERT_TRUE(file << content << std::flush) << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
    const std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

void WriteTree(const std::string& root, const TTree& tree) {
    ForceDirectories(root);
    for (const auto& [name, content] : tree) {
        const auto path = JoinPath(root, name);
        ForceDirectories(ExtractFileDir(path));
        if (content.starts_with(LinkMark))
            fs::create_symlink(content.substr(LinkMark.size()), path);
        else if (!name.ends_with('/'))
            WriteFile(path, content);
    }
}

TTree ReadTree(const std::string& root) {
    TTree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto name = entry.path().native().substr(WithTrailingSlash(root).size());
        if (entry.is_symlink())
            tree[name] = std::string(LinkMark) + fs::read_symlink(entry).native();
        else if (entry.is_directory())
            tree[name + '/'] = "";
        else
            tree[name] = entry.is_regular_file() ? ReadFile(entry.path()) : "(special)";
    }
    return tree;
}

TCommandResult TryShell(const std::string& command) {
    const auto script = "PATH='" + ProgramDirectory() + "':$PATH; exec 2>&1 </dev/null\n" + command;
    FILE* pipe = popen(script.c_str(), "re");
    if (!pipe)
        return {-1, LastErrorText()};
    std::string output;
    std::array<char, 65536> buffer{};
    while (const auto count = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), count);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string Shell(const std::string& command) {
    auto result = TryShell(command);
    EXPECT_EQ(result.ExitCode, 0) << command << '\n' << result.Output;
    return std::move(result.Output);
}

std::optional<std::string> SampleFile(std::string_view name) {
    const char* samples = std::getenv("QUORVEL_SAMPLES");
    return samples && *samples ? std::optional(JoinPath(samples, name)) : std::nullopt;
}

TFileSizeLimit::TFileSizeLimit(std::uint64_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Previous);
    const rlimit limit{bytes, Previous.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

TFileSizeLimit::~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Previous);
}

TUnprivileged::TUnprivileged() {
    SetPrivileged(false);
}

TUnprivileged::~TUnprivileged() {
    SetPrivileged(true);
}
