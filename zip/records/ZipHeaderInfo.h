// One entry of an archive, and its two records: the local header and the central directory record.
#pragma once

#include "platform/Attributes.h"
#include "platform/DosTime.h"
#include "platform/Streams.h"

enum class TMethod : std::uint16_t {
    Stored = 0,
    Shrunk = 1,
    Reduced1 = 2,
    Reduced4 = 5,
    Imploded = 6,
    Deflated = 8,
    Aes = 99, // the true method is then in an extra field
};

class TZipHeaderInfo {
public:
    static constexpr std::uint16_t EncryptedFlag = 1, DescriptorFlag = 8;
    static constexpr std::size_t DescriptorSize = 16;

    std::uint16_t VersionMadeBy = 20;
    std::uint16_t VersionNeeded = 20;
    std::uint16_t Flags = 0;
    TMethod CompressionMethod = TMethod::Deflated;
    TDosDateTime DosDateTime = 0; // as stored, which need not be a valid date
    std::uint32_t Crc32 = 0xFFFFFFFF;
    std::uint32_t CompressedSize = 0; // with the encryption header
    std::uint32_t UncompressedSize = 0;
    std::uint16_t DiskNumberStart = 0;
    std::uint16_t InternalAttributes = 1; // 1 for text
    std::uint32_t ExternalAttributes = faArchive;
    std::uint32_t LocalHeaderOffset = 0;
    std::string FileComment;

    // The path ends in "/" or is empty. A directory entry has no file name.
    const std::string& FullName() const { return Name; }
    std::string FilePath() const;
    std::string FileName() const;
    bool IsDirectory() const { return Name.empty() || Name.back() == '/'; }
    // The full name as the file had it: from a system that allows them in names, with its backslashes.
    const std::string& SourceName() const { return MadeOnUnix() ? StoredName : Name; }
    bool HasStoredNameOf(const TZipHeaderInfo& other) const { return StoredName == other.StoredName; }

    // These choose how the name is stored, and set the flag and the system that tell a reader so. An entry
    // with a mode in the upper half of its attributes says that it was made on Unix, so set those first.
    void SetFullName(const std::string& name);
    void SetFilename(const std::string& name);
    void SetDirectory(const std::string& path);

    bool Encrypted() const { return Flags & EncryptedFlag; }
    bool HasDescriptor() const { return Flags & DescriptorFlag; }
    bool HasKnownMethod() const;
    // Only the traditional cipher; AES and the other strong encryptions are not decoded here.
    bool HasKnownEncryption() const;
    // The last byte of the encryption header, once decrypted.
    std::uint8_t CheckByte() const { return HasDescriptor() ? DosDateTime >> 8 : Crc32 >> 24; }
    // The entry would not be what it is without its central extra field, which we do not write: its name
    // would change, or its data would no longer be read.
    bool NeedsCentralExtra() const;

    // Of the records as we write them, without extra fields.
    std::size_t LocalSize() const;
    std::size_t CentralSize() const;

    // Nothing when there is no such record at the stream's position. Both raise EZipLimit for an entry
    // whose sizes are in a 64-bit field, and leave the stream behind the record.
    static std::optional<TZipHeaderInfo> ReadLocalFromStream(TStream& stream);
    static std::optional<TZipHeaderInfo> ReadCentralFromStream(TStream& stream);
    // Steps over a local header, whatever its signature, and gives its extra field.
    static std::string SkipLocalHeader(TStream& stream);

    // Some old writers claim an extra field in the central record that they do not write. With the stream
    // behind this entry's record, reads its end again on that assumption; false when it claims none.
    bool DropClaimedExtra(TStream& stream);

    void SaveLocalToStream(TStream& stream, std::string_view extra = {}) const;
    void SaveCentralToStream(TStream& stream) const;
    void SaveDescriptorToStream(TStream& stream, std::string_view localExtra) const;

private:
    bool MadeOnUnix() const;
    void ReadSharedFields(TByteReader& record);
    // From the stored bytes, or from the field of a record's extra field that gives the name in UTF-8.
    void DecodeName(std::string_view extra);
    std::optional<std::string> UnicodeNameOf(std::string_view extra) const;
    void Refuse64BitFields(std::string_view extra) const;

    std::string Name;       // UTF-8 by convention, with "/" for a separator
    std::string StoredName; // the bytes in the records
    std::string CentralExtra;
    bool NameFromExtra = false; // the stored bytes alone would give another name
};
