#include "platform/gui/Programs.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/gui/Gio.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <vector>

namespace {

using TWords = std::vector<std::string>;

TWords SplitIntoWords(std::string_view text) {
    TWords words;
    bool inWord = false;
    bool quoted = false;
    for (const char c : text) {
        const bool separates = !quoted && (c == ' ' || c == '\t');
        if (!separates && !inWord)
            words.emplace_back();
        inWord = !separates;
        if (c == '"')
            quoted = !quoted;
        else if (inWord)
            words.back() += c;
    }
    return words;
}

// A bare name is looked for on PATH alone: the directory being browsed must not supply the editor.
std::string FindProgram(const std::string& name) {
    auto path = TakeText(g_find_program_in_path(name.c_str()));
    if (path.empty() && SameText(ExtractFileExt(name), ".exe"))
        return FindProgram(ChangeFileExt(name, ""));
    return path;
}

// Editors give a leading "+" a meaning too, and some programs an "@".
std::string AsOperand(const std::string& fileName) {
    return fileName.find_first_of("-+@") == 0 ? "./" + fileName : fileName;
}

void Detach(void*) {
    setsid();
    std::signal(SIGXFSZ, SIG_DFL);
}

bool Spawn(TWords words) {
    std::vector<char*> arguments;
    for (auto& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    return g_spawn_async(nullptr, arguments.data(), nullptr, G_SPAWN_DEFAULT, Detach, nullptr, nullptr,
                         nullptr);
}

TGObject<GAppInfo> DefaultApplication(const std::string& contentType) {
    return TGObject<GAppInfo>(g_app_info_get_default_for_type(contentType.c_str(), FALSE));
}

bool StartDesktopEditor(const std::optional<std::string>& fileName) {
    const auto editor = DefaultApplication("text/plain");
    return fileName ? Launch(editor.get(), *fileName)
                    : editor && g_app_info_launch(editor.get(), nullptr, nullptr, nullptr);
}

} // namespace

bool StartProgram(const std::string& command, const std::optional<std::string>& fileName) {
    if (SameText(command, DesktopEditor))
        return StartDesktopEditor(fileName);

    auto words = FindProgram(command).empty() ? SplitIntoWords(command) : TWords{command};
    if (words.empty())
        return false;
    words.front() = FindProgram(words.front());
    if (fileName)
        words.push_back(AsOperand(*fileName));
    return !words.front().empty() && Spawn(std::move(words));
}

bool OpenWithDefaultApplication(const std::string& path) {
    return Launch(DefaultApplication(ContentTypeOf(path)).get(), path);
}

bool StartDiskUtility() {
    return std::ranges::any_of(std::array{"gnome-disks", "partitionmanager", "gparted"},
                               [](const char* program) { return StartProgram(program); });
}
