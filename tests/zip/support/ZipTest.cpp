#include "tests/zip/support/ZipTest.h"

#include "zip/Crc32.h"
#include "zip/writing/ArchiveOutput.h"

#include <algorithm>
#include <random>

std::string Noise(std::size_t size) {
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, std::mt19937(size));
    return bytes;
}

std::string Prose(std::size_t size) {
    const TStrings words{"the ", "panel ", "copies ", "a ", "file", ".\n", "archive ", "into ", "        "};
    std::mt19937 random(size);
    std::string text;
    while (text.size() < size)
        text += random() % 16 == 0 ? std::to_string(random() % 1000) : words[random() % words.size()];
    return text.substr(0, size);
}

std::string LittleEndian(std::uint64_t value, std::size_t width) {
    std::string bytes;
    for (; bytes.size() < width; value >>= 8)
        bytes += static_cast<char>(value);
    return bytes;
}

TMadeEntry::TMadeEntry(const std::string& name, std::string content) : Data(std::move(content)) {
    Header.Crc32 = CrcOf(Data);
    Header.CompressionMethod = TMethod::Stored;
    Header.UncompressedSize = Data.size();
    Header.SetFullName(name);
}

void WriteArchive(const std::string& path, std::vector<TMadeEntry> entries) {
    auto file = TFileStream::Create(path);
    TOutputStream output(file);
    for (auto& entry : entries) {
        entry.Header.LocalHeaderOffset = output.Position();
        entry.Header.CompressedSize = entry.Data.size();
        entry.Header.SaveLocalToStream(output);
        output.WriteBuffer(BytesOf(entry.Data));
    }
    TEndCentral end;
    end.CentralDirOffset = output.Position();
    for (const auto& entry : entries)
        entry.Header.SaveCentralToStream(output);
    end.CentralDirSize = output.Position() - end.CentralDirOffset;
    end.TotalEntries = end.EntriesThisDisk = entries.size();
    end.SaveToStream(output);
    output.Finish(false);
}

std::string TRawEntry::LocalHeader() const {
    return std::string(LocalMark) + LittleEndian(20, 2) + LittleEndian(0, 2) + LittleEndian(Method, 2) +
           LittleEndian(0x21'0000, 4) + LittleEndian(Crc, 4) + LittleEndian(CompressedSize, 4) +
           LittleEndian(UncompressedSize, 4) + LittleEndian(Name.size(), 2) + LittleEndian(Extra.size(), 2) +
           Name + Extra;
}

std::string TRawEntry::CentralRecord() const {
    return std::string(CentralMark) + LittleEndian(System << 8 | 20, 2) + LocalHeader().substr(4, 26) +
           LittleEndian(0, 2 + 2 + 2 + 4) + LittleEndian(Offset, 4) + Name + Extra;
}

std::string CentralDirectory(const std::vector<TRawEntry>& entries, std::uint32_t offset) {
    std::string records;
    for (const auto& entry : entries)
        records += entry.CentralRecord();
    return records + std::string(EndMark) + LittleEndian(0, 4) + LittleEndian(entries.size(), 2) +
           LittleEndian(entries.size(), 2) + LittleEndian(records.size(), 4) + LittleEndian(offset, 4) +
           LittleEndian(0, 2);
}

std::uint32_t CrcOf(std::string_view bytes) {
    TCrc32 crc;
    crc.UpdateCRC(BytesOf(bytes));
    return crc.Value();
}

void Patch(const std::string& path, std::string_view mark, int occurrence, std::size_t offset,
           std::string_view bytes) {
    auto content = ReadFile(path);
    auto position = content.find(mark);
    for (; occurrence > 0 && position != std::string::npos; --occurrence)
        position = content.find(mark, position + 1);
    ASSERT_NE(position, std::string::npos);
    WriteFile(path, content.replace(position + offset, bytes.size(), bytes));
}

TTree UnpackedByOthers(const std::string& archive, const std::string& password) {
    const TTempDirectory target;
    Shell("7z t -p'" + password + "' " + archive);
    Shell("unzip -q -P '" + password + "' " + archive + " -d " + target.Path);
    return ReadTree(target.Path);
}

TZipTest::TZipTest() {
    Zip.SetZipName("a.zip");
    Zip.SetDestDir("out");
    Zip.DoAll = Zip.RecreateDirs = true;
    Zip.SetRelativePaths(true);
}

int TZipTest::Pack(TStrings lines) {
    Zip.FilesList = std::move(lines);
    return Zip.Zip();
}

TStrings TZipTest::Names() const {
    TStrings names;
    for (int index = 0; index < Zip.Count(); ++index)
        names.push_back(Zip.EntryPath(index) + Zip.EntryName(index));
    return names;
}

TStrings TZipTest::Failures(const TFailureLog& log) {
    TStrings failures;
    for (const auto& failure : log.Failures())
        failures.push_back(failure.Name + ": " + failure.Reason);
    return failures;
}
