#include "tests/support/Sandbox.h"

#include <unistd.h>

namespace {

using Drivers = TSandboxTest;

// A pipe or a character device at the target is written to or refused, but never replaced by a file; as root,
// that would have been /dev/null for all. The device here is a null device of our own.
TEST_F(Drivers, WriteIntoAPipeOrDeviceOrLeaveItBe) {
    if (TryShell("mknod null c 1 3").ExitCode != 0)
        GTEST_SKIP() << "devices can be made only by root";
    Shell("mkfifo pipe parts.002 && mknod parts.003 c 1 3 && ln -s null link && convert rose: rose.ppm && "
          "imagedriver rose.ppm expected.ppm && mkdir in && echo a >in/null && echo b >in/pipe && "
          "head -c 600000 /dev/zero >in/big && (cd in && zip -q ../names.zip null pipe)");
    const std::pair<std::string, int> cases[] = {
        {"imagedriver rose.ppm null", 0},
        {"imagedriver rose.ppm link", 0},
        {"timeout 20 cat pipe >piped & imagedriver rose.ppm pipe && wait && cmp piped expected.ppm", 0},
        {"imagedriver rose.ppm /dev/stdout | cmp - expected.ppm", 0},
        {"zipdriver pack null in/null", 1},
        {"zipdriver pack pipe in/null", 1},
        {"zipdriver unpack names.zip .", 1},
        {"filedriver copy in . null pipe", 1},
        {"filedriver move in . null pipe", 1},
        {"zipdriver pack -l 0 -b 200000 parts.zip in/big", 1},
    };
    for (const auto& [command, exitCode] : cases) {
        EXPECT_EQ(TryShell("timeout 60 sh -c '" + command + "'").ExitCode, exitCode) << command;
        EXPECT_EQ(Shell("stat -c %F null pipe link parts.002 parts.003"),
                  "character special file\nfifo\nsymbolic link\nfifo\ncharacter special file\n")
            << command;
    }
}

// Another user's directory would let a file of root's in it be replaced, but the file's own rights do not.
TEST_F(Drivers, ReplaceNoFileThatTheUserMayNotWrite) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user's";
    Shell("mkdir in mine && echo new >in/victim && (cd in && zip -q ../new.zip victim) && echo old "
          ">mine/victim && "
          "chown nobody mine && chmod a+rx . in");
    const std::string commands[] = {"filedriver copy in mine victim", "filedriver move in mine victim",
                                    "zipdriver unpack new.zip mine", "zipdriver pack mine/victim in/victim"};
    for (const auto& command : commands) {
        const auto result = TryShell("setpriv --reuid=nobody --regid=nogroup --clear-groups " + command);
        EXPECT_EQ(result.ExitCode, 1) << command << '\n' << result.Output;
        EXPECT_EQ(Shell("cat mine/victim; stat -c '%U %a' mine/victim; ls -A mine"),
                  "old\nroot 644\nvictim\n")
            << command;
    }
    EXPECT_THAT(
        TryShell("setpriv --reuid=nobody --regid=nogroup --clear-groups filedriver copy in mine victim")
            .Output,
        testing::HasSubstr("Could not copy file victim"));
}

} // namespace
