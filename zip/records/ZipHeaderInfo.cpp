#include "zip/records/ZipHeaderInfo.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"
#include "zip/Crc32.h"
#include "zip/Errors.h"
#include "zip/records/RecordBytes.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t LocalFixedSize = 30, CentralFixedSize = 46;
constexpr std::uint16_t StrongEncryptionFlag = 0x40, Utf8Flag = 0x800;
constexpr unsigned DosSystem = 0, UnixSystem = 3, MacSystem = 19;
constexpr std::uint16_t Zip64Field = 0x0001, UnicodePathField = 0x7075;

std::optional<std::string_view> FindExtraField(std::string_view extra, std::uint16_t wanted) {
    for (TByteReader fields(BytesOf(extra)); fields.Left() >= 4;) {
        const auto id = fields.U16();
        const std::size_t length = fields.U16();
        const auto content = fields.Text(std::min(length, fields.Left()));
        if (id == wanted)
            return content;
    }
    return std::nullopt;
}

// The fields that both records have, in the same order.
TRecordBytes& AddSharedFields(TRecordBytes& record, const TZipHeaderInfo& entry) {
    return record.Add(entry.VersionNeeded, entry.Flags, static_cast<std::uint16_t>(entry.CompressionMethod),
                      entry.DosDateTime, entry.Crc32, entry.CompressedSize, entry.UncompressedSize);
}

} // namespace

std::string TZipHeaderInfo::FilePath() const {
    return ExtractFilePath(Name);
}

std::string TZipHeaderInfo::FileName() const {
    return ExtractFileName(Name);
}

void TZipHeaderInfo::SetFullName(const std::string& name) {
    // Other programs take a DOS entry's name for OEM text whatever its flags say, and its backslashes
    // for separators. ASCII is the same text in every code page; any other name goes as UTF-8, which
    // every other program reads when the flag says so. They read a mode in the attributes only from Unix.
    const bool ascii = IsAscii(name);
    const bool plain = ascii && name.find('\\') == std::string::npos;
    const bool hasMode = ExternalAttributes >> 16 != 0;
    StoredName = name;
    VersionMadeBy = (plain && !hasMode ? DosSystem : UnixSystem) << 8 | (VersionMadeBy & 0xFF);
    Flags = (Flags & ~Utf8Flag) | (!ascii && IsValidUtf8(name) ? Utf8Flag : 0);
    DecodeName({});
}

void TZipHeaderInfo::SetFilename(const std::string& name) {
    SetFullName(ExtractFilePath(SourceName()) + name);
}

void TZipHeaderInfo::SetDirectory(const std::string& path) {
    SetFullName(JoinPath(path, ExtractFileName(SourceName())));
}

bool TZipHeaderInfo::HasKnownMethod() const {
    return CompressionMethod <= TMethod::Imploded || CompressionMethod == TMethod::Deflated;
}

bool TZipHeaderInfo::HasKnownEncryption() const {
    return !(Flags & StrongEncryptionFlag) && CompressionMethod != TMethod::Aes;
}

bool TZipHeaderInfo::NeedsCentralExtra() const {
    return NameFromExtra || (Encrypted() && !HasKnownEncryption()) || CompressionMethod == TMethod::Aes;
}

std::size_t TZipHeaderInfo::LocalSize() const {
    return LocalFixedSize + StoredName.size();
}

std::size_t TZipHeaderInfo::CentralSize() const {
    return CentralFixedSize + StoredName.size() + FileComment.size();
}

std::optional<TZipHeaderInfo> TZipHeaderInfo::ReadLocalFromStream(TStream& stream) {
    TZipHeaderInfo entry;
    entry.VersionMadeBy = entry.InternalAttributes = entry.ExternalAttributes = 0;
    entry.LocalHeaderOffset = stream.Position();

    std::array<std::uint8_t, LocalFixedSize> bytes;
    TByteReader record(bytes);
    if (stream.Read(bytes) != bytes.size() || record.U32() != LocalSignature)
        return std::nullopt;
    entry.ReadSharedFields(record);
    const auto nameLength = record.U16();
    entry.StoredName = ReadText(stream, nameLength);
    if (entry.StoredName.size() != nameLength)
        return std::nullopt;
    const auto extra = ReadText(stream, record.U16());
    entry.DecodeName(extra);
    entry.Refuse64BitFields(extra);
    return entry;
}

std::optional<TZipHeaderInfo> TZipHeaderInfo::ReadCentralFromStream(TStream& stream) {
    std::array<std::uint8_t, CentralFixedSize> bytes;
    TByteReader record(bytes);
    if (stream.Read(bytes) != bytes.size() || record.U32() != CentralSignature)
        return std::nullopt;

    TZipHeaderInfo entry;
    entry.VersionMadeBy = record.U16();
    entry.ReadSharedFields(record);
    const auto nameLength = record.U16();
    entry.StoredName = ReadText(stream, nameLength);
    if (entry.StoredName.size() != nameLength)
        return std::nullopt;
    entry.CentralExtra = ReadText(stream, record.U16());
    entry.FileComment = ReadText(stream, record.U16());
    entry.DiskNumberStart = record.U16();
    entry.InternalAttributes = record.U16();
    entry.ExternalAttributes = record.U32();
    entry.LocalHeaderOffset = record.U32();
    entry.DecodeName(entry.CentralExtra);
    entry.Refuse64BitFields(entry.CentralExtra);
    return entry;
}

std::string TZipHeaderInfo::SkipLocalHeader(TStream& stream) {
    std::array<std::uint8_t, LocalFixedSize> bytes;
    if (stream.Read(bytes) != bytes.size())
        throw EFatalUnzipError();
    TByteReader lengths(TBytes{bytes}.last(4));
    ReadText(stream, lengths.U16()); // not a seek: the name may go on on the next disk
    return ReadText(stream, lengths.U16());
}

bool TZipHeaderInfo::DropClaimedExtra(TStream& stream) {
    const auto behindName = CentralExtra.size() + FileComment.size();
    if (CentralExtra.empty() || behindName > stream.Position())
        return false;
    stream.Seek(stream.Position() - behindName);
    CentralExtra.clear();
    FileComment = ReadText(stream, FileComment.size());
    DecodeName({});
    return true;
}

void TZipHeaderInfo::SaveLocalToStream(TStream& stream, std::string_view extra) const {
    TRecordBytes record;
    AddSharedFields(record.Add(LocalSignature), *this).Add(LengthField(StoredName), LengthField(extra));
    record.Add(StoredName).Add(extra).SaveToStream(stream);
}

void TZipHeaderInfo::SaveCentralToStream(TStream& stream) const {
    TRecordBytes record;
    AddSharedFields(record.Add(CentralSignature, VersionMadeBy), *this);
    record.Add(LengthField(StoredName), LengthField(""), LengthField(FileComment));
    record.Add(DiskNumberStart, InternalAttributes, ExternalAttributes, LocalHeaderOffset);
    record.Add(StoredName).Add(FileComment).SaveToStream(stream);
}

void TZipHeaderInfo::SaveDescriptorToStream(TStream& stream, std::string_view localExtra) const {
    TRecordBytes record;
    record.Add(DescriptorSignature, Crc32);
    // A writer that could not know the size beforehand announces wide fields, however small the entry.
    if (FindExtraField(localExtra, Zip64Field))
        record.Add(std::uint64_t{CompressedSize}, std::uint64_t{UncompressedSize});
    else
        record.Add(CompressedSize, UncompressedSize);
    record.SaveToStream(stream);
}

bool TZipHeaderInfo::MadeOnUnix() const {
    const unsigned system = VersionMadeBy >> 8;
    return system == UnixSystem || system == MacSystem;
}

void TZipHeaderInfo::ReadSharedFields(TByteReader& record) {
    VersionNeeded = record.U16();
    Flags = record.U16();
    CompressionMethod = static_cast<TMethod>(record.U16());
    DosDateTime = record.U32();
    Crc32 = record.U32();
    CompressedSize = record.U32();
    UncompressedSize = record.U32();
}

void TZipHeaderInfo::DecodeName(std::string_view extra) {
    Name = MadeOnUnix() || Flags & Utf8Flag || IsAscii(StoredName) ? StoredName : OemToUtf8(StoredName);
    const auto unicodeName = UnicodeNameOf(extra);
    NameFromExtra = unicodeName && *unicodeName != Name;
    if (unicodeName)
        Name = *unicodeName;
    // A Linux file name may hold a backslash; on DOS and Windows it is a separator. Taken for one, a final
    // backslash would make a directory of a file and lose its content.
    const bool spareLast = !Name.empty() && UncompressedSize > 0;
    if (!MadeOnUnix())
        std::replace(Name.begin(), Name.end() - (spareLast ? 1 : 0), '\\', '/');
}

// Writers in a code page other than the reader's add the name in UTF-8. It holds only while it is the name
// of the bytes stored beside it, which a program that knows nothing of the field may have changed.
std::optional<std::string> TZipHeaderInfo::UnicodeNameOf(std::string_view extra) const {
    constexpr std::uint8_t knownVersion = 1;
    const auto field = FindExtraField(extra, UnicodePathField);
    if (!field || field->size() <= 5)
        return std::nullopt;
    TByteReader content(BytesOf(*field));
    const auto version = content.U8();
    const auto storedCrc = content.U32();
    TCrc32 crc;
    crc.UpdateCRC(BytesOf(StoredName));
    if (version != knownVersion || storedCrc != crc.Value())
        return std::nullopt;
    return std::string(field->substr(5));
}

void TZipHeaderInfo::Refuse64BitFields(std::string_view extra) const {
    const bool saturated = std::max({CompressedSize, UncompressedSize, LocalHeaderOffset}) == UINT32_MAX;
    if (saturated && FindExtraField(extra, Zip64Field))
        throw EZipLimit();
}
