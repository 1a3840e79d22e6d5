// An INI file. Section names and keys ignore case, values are not escaped, and writing keeps the order,
// the comments and every other line as they were.
#pragma once

#include "platform/Exceptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

class TIniFile {
public:
    // A bare name lies in the configuration directory. A file that cannot be read has no keys.
    explicit TIniFile(const std::string& fileName);

    // UTF-8; a value that is not is taken as Windows-1252.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The same, but the name of an existing file keeps its bytes, whatever they are.
    std::string ReadPath(std::string_view section, std::string_view key, std::string_view fallback) const;
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;

    // A value that no line can hold, one with a line break, is stored as empty.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);

    // Replaces the file atomically with what has been written. Raises EIniFileException.
    void UpdateFile() const;

private:
    struct TLine {
        std::string Text;
        std::string Key; // case-folded; empty when the line sets nothing
    };
    struct TSection {
        std::string Name; // case-folded
        std::vector<TLine> Lines;
    };

    void Parse(std::string_view content);
    std::optional<std::string_view> ValueOf(std::string_view section, std::string_view key) const;
    bool Replace() const;

    std::string Path;
    std::vector<TSection> Sections{{}}; // the first holds the lines before any heading
    std::string_view LineEnd = "\n";
    bool IsWhole = true; // we hold all that the file does, so writing loses nothing
};
