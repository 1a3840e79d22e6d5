#include "shell/files/FileSearch.h"

#include "tests/support/Sandbox.h"

namespace {

class FileSearch : public TSandboxTest {
protected:
    static std::vector<std::string> Find(const std::string& mask) {
        std::vector<std::string> names;
        for (const auto& file : SearchFiles(mask, ".", [] {}))
            names.push_back(file.Path.substr(2));
        return names;
    }
};

TEST_F(FileSearch, Masks) {
    const std::string many(200, 'a');
    WriteTree(".", {{"README", ""}, {"readme.TXT", ""}, {"Ёж.c", ""}, {"[x].c", ""}, {many, ""}});
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"*.*", {"README", "readme.TXT", "Ёж.c", "[x].c", many}},
        {"*.txt", {"readme.TXT"}},
        {"readme.*", {"README", "readme.TXT"}},
        {"*.", {"README", many}},
        {"ё?.C", {"Ёж.c"}},
        {"[x]*", {"[x].c"}},
        {"*a*a*a*a*a*a*a*a*b", {}},
        {"", {}},
    };
    for (const auto& [mask, names] : cases)
        EXPECT_THAT(Find(mask), testing::UnorderedElementsAreArray(names)) << mask;
}

TEST_F(FileSearch, ListsFilesBeforeSubdirectoriesAndPassesOverLinksAndLocks) {
    WriteTree(
        ".",
        {{"z.c", ""}, {".dir.c/a.c", ""}, {".dir.c/loop.c", "-> .."}, {"locked/b.c", ""}, {"shut/c.c", ""}});
    Shell("chmod 0 locked; chmod 400 shut");
    const TUnprivileged user;
    EXPECT_THAT(Find("*.c"), testing::ElementsAre("z.c", ".dir.c/a.c"));
}

} // namespace
