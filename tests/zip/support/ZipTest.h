// What the tests of the zip engine share: a component, test data, and archives made and damaged by hand.
#pragma once

#include "tests/support/Sandbox.h"
#include "tests/support/ScriptedUser.h"
#include "zip/FailureLog.h"

using TStrings = std::vector<std::string>;

// The same for the same size: bytes that do not shrink, and words that do.
std::string Noise(std::size_t size);
std::string Prose(std::size_t size);

std::string LittleEndian(std::uint64_t value, std::size_t width);

// An entry for WriteArchive, stored unless the header is changed.
struct TMadeEntry {
    TMadeEntry(const std::string& name, std::string content);

    TZipHeaderInfo Header;
    std::string Data;
};
void WriteArchive(const std::string& path, std::vector<TMadeEntry> entries);

// The records of an entry as another program may write them, byte for byte.
struct TRawEntry {
    std::string Name;  // as stored
    std::string Extra; // in both records
    std::uint8_t System = 0;
    std::uint16_t Method = 0;
    std::uint32_t Crc = 0, CompressedSize = 0, UncompressedSize = 0;
    std::uint32_t Offset = 0; // of the local header

    std::string LocalHeader() const;
    std::string CentralRecord() const;
};
// The central directory and the end record, for entries whose local headers and data end at the offset.
std::string CentralDirectory(const std::vector<TRawEntry>& entries, std::uint32_t offset);
std::uint32_t CrcOf(std::string_view bytes);

// Overwrites bytes of a file at an offset from an occurrence of a mark, which count from 0.
void Patch(const std::string& path, std::string_view mark, int occurrence, std::size_t offset,
           std::string_view bytes);
constexpr std::string_view LocalMark = "PK\3\4", CentralMark = "PK\1\2", EndMark = "PK\5\6";

// What unzip finds in an archive, once it and 7z have accepted it.
TTree UnpackedByOthers(const std::string& archive, const std::string& password = "");

class TZipTest : public TSandboxTest {
protected:
    // The component is set to "a.zip", to extract everything into "out", and to store relative paths.
    TZipTest();

    int Pack(TStrings lines);
    TStrings Names() const; // of the loaded directory
    TStrings Failures() const { return Failures(Log); }
    static TStrings Failures(const TFailureLog& log); // "name: reason"

    TScriptedUser User;
    TArkvane Zip;
    const TFailureLog Log{Zip};
};

// Matches a function that raises this exception with a text that holds these words.
template <typename Error>
auto Raises(const std::string& words = "") {
    return testing::ThrowsMessage<Error>(testing::HasSubstr(words));
}
