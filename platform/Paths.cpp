#include "platform/Paths.h"

namespace {

std::size_t NameStart(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

std::size_t ExtensionStart(std::string_view path) {
    const auto mark = path.find_last_of("./");
    return mark != std::string_view::npos && path[mark] == '.' ? mark : path.size();
}

} // namespace

std::string ExtractFileName(std::string_view path) {
    return std::string(path.substr(NameStart(path)));
}

std::string ExtractFilePath(std::string_view path) {
    return std::string(path.substr(0, NameStart(path)));
}

std::string ExtractFileDir(std::string_view path) {
    const auto start = NameStart(path);
    return std::string(path.substr(0, start > 1 ? start - 1 : start));
}

std::string ExtractFileExt(std::string_view path) {
    return std::string(path.substr(ExtensionStart(path)));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
    return std::string(path.substr(0, ExtensionStart(path))).append(extension);
}

std::string WithTrailingSlash(std::string_view directory) {
    return JoinPath(directory, "");
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path;
    path.reserve(directory.size() + 1 + name.size());
    path += directory;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}
