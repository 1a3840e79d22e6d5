// Compiles one unit and judges the tree of files that the compiler opened for it, against the fence between
// the layers. A file of a layer may open files of its own layer and of the layers below it only, and only
// the files that a layer names as callers of zlib and libjpeg may open the headers of those libraries. The
// compiler reports each file that it opens and from which one (-H), and each is judged as the file system
// resolves it, so that no spelling of an include, no link and no generated header gets round the fence.
// What the compiler opened without listing it there, as the files that an option forces into the unit, is
// taken from its dependency file and judged as opened by the unit itself; a precompiled header, whose
// includes it lists nowhere, is refused in a unit of a layer.
//
// Usage: include_fence DESCRIPTION ORIGIN DIGEST -- COMPILER ARGUMENT...
//
// DESCRIPTION is written by cmake/Layers.cmake, one record to a line, its fields separated by tabs:
//   top <folder>                     the top of the tree
//   build <folder>                   the build tree: files there are of no layer
//   layer <name> <folder> <below>... a layer, its folder and every layer below it
//   caller <layer> <file>            a file that the layer names as calling zlib or libjpeg
//   library <file>                   a header of zlib or libjpeg
// A unit is of the layer of the folder that holds it, whatever target compiles it; one that the build
// generated, or that lies outside the tree, is of the layer of ORIGIN, the folder of the target that
// compiles it. ORIGIN may instead be a header of a layer, which the unit judges on its own: the unit then
// stands for the header. A unit of no layer is a program's or a test's, which may open anything.
// DIGEST changes with the fence, so that a new fence judges every unit again.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Only POSIX calls, and no stream or file system library: every unit of the build waits for this program.
namespace {

struct TLayer {
    std::string Name;
    std::string Folder; // with a closing separator
    std::set<std::string> Below;
    std::set<std::string> Callers;
};

// What the fence knows of one opened file. A file outside the tree, or in the build tree, belongs to no
// layer, and what it opens is judged as if the file that opened it had opened it.
struct TOpened {
    std::string Path;
    const TLayer* Layer; // that of the file, or else of the file that opened it; none for a program's unit
    bool Library;
};

bool Within(const std::string& path, const std::string& folder) {
    return path.starts_with(folder);
}

std::string AsFolder(const std::string& path) {
    return path.ends_with('/') ? path : path + '/';
}

// The pieces of TEXT between the separators.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0; start <= text.size();) {
        const size_t found = text.find(separator, start);
        const size_t end = found == std::string_view::npos ? text.size() : found;
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string ReadFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::string content;
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) != 0;)
        content.append(buffer, got);
    std::fclose(file);
    return content;
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

class TFence {
public:
    explicit TFence(const std::string& description) {
        const std::string records = ReadFile(description);
        for (const auto line : Split(records, '\n'))
            if (!line.empty())
                Read(Split(line, '\t'));
    }

    // Judges FILE, opened by INCLUDER; returns what is known of it, and adds to REFUSALS what is wrong.
    // HOW says how the includer came to open it.
    TOpened Judge(const TOpened& includer, const std::string& file, std::string_view how,
                  std::string& refusals) const {
        if (IsLibrary(file)) {
            if (!includer.Library && includer.Layer && !includer.Layer->Callers.contains(includer.Path))
                refusals += Shown(includer.Path) + " " + std::string(how) + " " + file +
                            ", which is only for the files that their layer names as calling that library\n";
            return {file, includer.Layer, true};
        }
        if (!Within(file, Top) || Within(file, Build))
            return {file, includer.Layer, false};
        const TLayer* layer = Owner(file);
        if (!Sees(includer.Layer, layer))
            refusals += Shown(includer.Path) + ", of the layer " + includer.Layer->Name + ", " +
                        std::string(how) + " " + Shown(file) +
                        (layer ? ", of the layer " + layer->Name : ", of no layer") +
                        ", which is not below it\n";
        return {file, layer, false};
    }

    // The layer of a unit, by the folder that holds it, or else by the folder or header that it comes from.
    const TLayer* LayerOfUnit(const std::string& unit, const std::string& origin) const {
        return Owner(Within(unit, Top) && !Within(unit, Build) ? unit : origin);
    }

    std::string Shown(const std::string& path) const {
        return Within(path, Top) ? path.substr(Top.size()) : path;
    }

private:
    // A program's unit sees every file; a layer, its own files and those of the layers below it.
    static bool Sees(const TLayer* includer, const TLayer* layer) {
        return !includer || layer == includer || (layer && includer->Below.contains(layer->Name));
    }

    void Read(const std::vector<std::string_view>& fields) {
        if (fields.size() == 2 && fields[0] == "top")
            Top = AsFolder(std::string(fields[1]));
        else if (fields.size() == 2 && fields[0] == "build")
            Build = AsFolder(std::string(fields[1]));
        else if (fields.size() >= 3 && fields[0] == "layer")
            Layers[std::string(fields[1])] = {std::string(fields[1]),
                                              AsFolder(std::string(fields[2])),
                                              {fields.begin() + 3, fields.end()},
                                              {}};
        else if (fields.size() == 3 && fields[0] == "caller")
            Layers.at(std::string(fields[1])).Callers.emplace(fields[2]);
        else if (fields.size() == 2 && fields[0] == "library")
            AddLibrary(std::string(fields[1]));
        else
            throw std::runtime_error("a record that is not understood: " + std::string(fields[0]));
    }

    // The layer of the deepest layer folder that holds the file, if any.
    const TLayer* Owner(const std::string& file) const {
        const TLayer* owner = nullptr;
        for (const auto& [name, layer] : Layers)
            if (Within(file, layer.Folder) && (!owner || layer.Folder.size() > owner->Folder.size()))
                owner = &layer;
        return owner;
    }

    // A header of zlib or libjpeg is known wherever it lies: by its name, and by its content under any name,
    // so that a copy on another include path is judged as the library.
    void AddLibrary(const std::string& path) {
        Libraries.insert(path);
        LibraryNames.insert(path.substr(path.rfind('/') + 1));
        LibraryContents.push_back(ReadFile(path));
    }

    bool IsLibrary(const std::string& file) const {
        if (Libraries.contains(file) || LibraryNames.contains(file.substr(file.rfind('/') + 1)))
            return true;
        struct stat status {};
        if (::stat(file.c_str(), &status) != 0)
            return false;
        for (const auto& content : LibraryContents)
            if (std::cmp_equal(content.size(), status.st_size) && ReadFile(file) == content)
                return true;
        return false;
    }

    std::string Top, Build;
    std::map<std::string, TLayer> Layers;
    std::set<std::string> Libraries, LibraryNames;
    std::vector<std::string> LibraryContents;
};

std::string Resolved(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

// The path of the file as it is found: its folder resolved, but not the file itself, which may be a link.
std::string Located(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return AsFolder(Resolved(folder)) + path.substr(slash + 1);
}

// Runs the command and returns its exit status, and what it wrote to the standard error.
int Run(std::vector<char*> command, std::string& errors) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe[1], STDERR_FILENO);
        ::close(pipe[0]);
        ::close(pipe[1]);
        command.push_back(nullptr);
        ::execvp(command[0], command.data());
        std::perror(command[0]);
        ::_exit(127);
    }
    ::close(pipe[1]);
    char buffer[65536];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) != 0;)
        if (got > 0)
            errors.append(buffer, got);
        else if (errno != EINTR)
            break;
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The depth of a line of -H ("... path"), or 0 for any other line.
size_t Depth(std::string_view line) {
    const size_t dots = line.find_first_not_of('.');
    return dots != 0 && dots != std::string_view::npos && line[dots] == ' ' && dots + 1 < line.size() ? dots
                                                                                                      : 0;
}

// The precompiled header that a line of -H says GCC took ("! path", after the dots of its depth), if any.
std::string_view Precompiled(std::string_view line, size_t& depth) {
    depth = line.find_first_not_of('.');
    if (depth == std::string_view::npos || !line.substr(depth).starts_with("! "))
        return {};
    return line.substr(depth + 2);
}

std::string ArgumentAfter(const std::vector<char*>& command, std::string_view option) {
    for (size_t i = 0; i + 1 < command.size(); ++i)
        if (command[i] == option)
            return command[i + 1];
    return "";
}

// The unit that the command compiles: the file after -c, or else its last argument.
std::string UnitOf(const std::vector<char*>& command) {
    const auto compiled = ArgumentAfter(command, "-c");
    return !compiled.empty() || command.empty() || command.back()[0] == '-' ? compiled : command.back();
}

// The files of a dependency file ("target: file file \ ..."), its escapes undone.
std::vector<std::string> Dependencies(const std::string& content) {
    std::vector<std::string> files;
    std::string file;
    bool pastTarget = false;
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        const char next = i + 1 < content.size() ? content[i + 1] : '\n';
        if ((c == '\\' && (next == ' ' || next == '#')) || (c == '$' && next == '$')) {
            file.push_back(content[++i]);
        } else if (c == '\\' && next == '\n') {
            ++i;
        } else if (c == ':' && !pastTarget && std::isspace(static_cast<unsigned char>(next))) {
            pastTarget = true;
            file.clear();
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            file.push_back(c);
        } else {
            if (pastTarget && !file.empty())
                files.push_back(file);
            file.clear();
            if (c == '\n' && pastTarget)
                break; // the phony targets of -MP follow
        }
    }
    if (pastTarget && !file.empty())
        files.push_back(file);
    return files;
}

// Makes the compiler write every file that it opens to a dependency file, system headers too, and returns
// its path; TEMPORARY tells whether it is the fence's own, to be removed.
std::string DependencyFile(std::vector<char*>& command, bool& temporary) {
    static char everything[] = "-MD", preprocessedEverything[] = "-M";
    for (auto& argument : command)
        if (argument == std::string_view("-MMD"))
            argument = everything;
        else if (argument == std::string_view("-MM"))
            argument = preprocessedEverything;
    temporary = false;
    for (size_t i = 0; i < command.size(); ++i)
        if (const std::string_view argument = command[i]; argument == "-MF" && i + 1 < command.size())
            return command[i + 1];
        else if (argument.starts_with("-MF") && argument.size() > 3)
            return std::string(argument.substr(3));
    static std::string path;
    const char* folder = std::getenv("TMPDIR");
    path = std::string(folder && *folder ? folder : "/tmp") + "/include_fence.XXXXXX";
    const int descriptor = ::mkstemp(path.data());
    if (descriptor < 0)
        throw std::runtime_error("cannot make a dependency file");
    ::close(descriptor);
    static char option[] = "-MF";
    command.insert(command.end(), {everything, option, path.data()});
    temporary = true;
    return path;
}

int Compile(const TFence& fence, const std::string& origin, std::vector<char*> command) {
    std::string refusals;
    for (const std::string_view argument : command)
        if (argument.starts_with('@'))
            refusals += "The compiler takes arguments from " + std::string(argument.substr(1)) +
                        ", which the fence does not read\n";
    static char trace[] = "-H";
    command.push_back(trace);
    bool temporary = false;
    const std::string dependencies = DependencyFile(command, temporary);
    std::string errors;
    const int status = Run(command, errors);

    // The unit, or the header that it stands for.
    const std::string compiled = UnitOf(command);
    const std::string unit = Located(compiled);
    const bool header = IsRegularFile(origin);
    const std::string from = header ? Located(origin) : AsFolder(Resolved(origin));
    std::vector<TOpened> opened{{header ? from : unit, fence.LayerOfUnit(unit, from), false}};
    // The files of the trace, as the compiler spelt them and resolved.
    std::set<std::string> spelt{compiled}, listed{unit, Resolved(unit)};
    bool guardList = false; // GCC ends its trace with the headers that want a guard
    std::string passed;     // what the compiler wrote but the trace
    if (errors.ends_with('\n'))
        errors.pop_back();
    for (const auto line : Split(errors, '\n')) {
        size_t pchDepth = 0;
        if (const size_t depth = Depth(line); depth != 0 && depth <= opened.size()) {
            opened.resize(depth);
            const auto& spelling = *spelt.emplace(line.substr(depth + 1)).first;
            const auto& file = *listed.insert(Resolved(spelling)).first;
            opened.push_back(fence.Judge(opened.back(), file, "includes", refusals));
            guardList = false;
        } else if (const auto pch = Precompiled(line, pchDepth); !pch.empty()) {
            const auto& includer = opened[std::min(pchDepth, opened.size() - 1)];
            if (includer.Layer)
                refusals += fence.Shown(includer.Path) + ", of the layer " + includer.Layer->Name +
                            ", takes the precompiled header " + Resolved(std::string(pch)) +
                            ", whose includes the compiler does not list\n";
        } else if (line == "Multiple include guards may be useful for:") {
            guardList = true;
        } else if (!guardList || !IsRegularFile(std::string(line))) {
            passed.append(line).push_back('\n');
        }
    }
    // What the unit opened outside the trace was forced into it by the command line.
    if (IsRegularFile(dependencies))
        for (const auto& file : Dependencies(ReadFile(dependencies)))
            if (!spelt.contains(file))
                if (const auto resolved = Resolved(file); listed.insert(resolved).second)
                    fence.Judge(opened.front(), resolved, "is made by the build to include", refusals);
    if (temporary)
        ::unlink(dependencies.c_str());
    if (!refusals.empty())
        refusals += "The fence between the layers refuses these includes: see cmake/Layers.cmake.\n";
    std::fputs((passed + refusals).c_str(), stderr);
    if (refusals.empty())
        return status;
    // The object, so that the next build compiles the unit again; never what stands for no file.
    if (const auto object = ArgumentAfter(command, "-o"); IsRegularFile(object))
        ::unlink(object.c_str());
    return status != 0 ? status : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc < 6 || argv[4] != std::string_view("--"))
            throw std::runtime_error(
                "usage: include_fence DESCRIPTION ORIGIN DIGEST -- COMPILER ARGUMENT...");
        const TFence fence(argv[1]);
        return Compile(fence, argv[2], {argv + 5, argv + argc});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "include_fence: %s\n", error.what());
        return 2;
    }
}
