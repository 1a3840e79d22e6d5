#include "zip/writing/EntryWriter.h"

#include "zip/Errors.h"
#include "zip/writing/SourceList.h"

namespace {

using TPiece = std::array<std::uint8_t, 32768>;

} // namespace

bool TEntryWriter::WriteTo(TArchiveOutput& output) {
    Entry.Flags &= ~(TZipHeaderInfo::EncryptedFlag | TZipHeaderInfo::DescriptorFlag);
    Progress.StartFile(Entry.UncompressedSize);
    Data = &output.BeginData(Entry);
    const auto dataStart = Data->Position();

    if (!Context.Password.empty()) {
        Entry.Crc32 = PrecomputeCRC();
        StartEncryption();
    }
    if (Context.Writer.PackLevel == 0 || IsNoCompress(Context.Writer, Entry.FileName()))
        StoreFile();
    else
        DeflateFile();

    const auto precomputed = std::exchange(Entry.Crc32, RunningCrc.Value());
    Entry.UncompressedSize = Source.Position();
    Entry.CompressedSize = Data->Position() - dataStart;
    if (!SourceUnchanged()) {
        output.DropData(Entry);
        return false;
    }
    if (Cipher && Entry.Crc32 != precomputed)
        EncryptAgain(dataStart);
    output.EndData(Entry);
    return true;
}

// The entry would hold a part of the old content and a part of the new, or a file cut short. A file of the
// kernel's, which claims no size, is read to its end and taken as it is.
bool TEntryWriter::SourceUnchanged() const {
    const auto now = FileInfo(Source.Handle());
    return now && IsSameState(*now, Opened) && Source.Position() <= UINT32_MAX;
}

void TEntryWriter::StoreFile() {
    TPiece buffer;
    while (const auto count = ReadInput(buffer))
        WriteArchive({buffer.data(), count});
    Entry.CompressionMethod = TMethod::Stored;
    Entry.InternalAttributes = 0;
}

void TEntryWriter::DeflateFile() {
    const auto result = Deflater.Deflate(
        Context.Writer.PackLevel, [this](std::span<std::uint8_t> buffer) { return ReadInput(buffer); },
        [this](TBytes bytes) { WriteArchive(bytes); });
    Entry.Flags |= result.LevelFlags;
    Entry.CompressionMethod = result.IsStored ? TMethod::Stored : TMethod::Deflated;
    Entry.InternalAttributes = result.IsText ? 1 : 0;
}

std::size_t TEntryWriter::ReadInput(std::span<std::uint8_t> buffer) {
    const auto bytes = buffer.first(ReadSource(buffer));
    if (!bytes.empty()) {
        RunningCrc.UpdateCRC(bytes);
        Progress.Advance(std::ssize(bytes));
        Context.ProcessMessages();
    }
    return bytes.size();
}

// Up to one byte more than an entry can hold, which tells that the file has grown too far.
std::size_t TEntryWriter::ReadSource(std::span<std::uint8_t> buffer) {
    constexpr std::uint64_t most = std::uint64_t{UINT32_MAX} + 1;
    const auto left = most - std::min(most, Source.Position());
    return Source.Read(buffer.first(std::min<std::uint64_t>(buffer.size(), left)));
}

void TEntryWriter::WriteArchive(TBytes bytes) {
    if (Cipher) {
        Encrypted.assign(bytes.begin(), bytes.end());
        Cipher->EncryptBuffer(Encrypted);
        bytes = Encrypted;
    }
    Data->WriteBuffer(bytes);
    Context.ProcessMessages();
}

// The encryption header comes before the data, and holds a part of its CRC.
std::uint32_t TEntryWriter::PrecomputeCRC() {
    TCrc32 crc;
    TPiece buffer;
    while (const auto count = ReadSource(buffer)) {
        crc.UpdateCRC({buffer.data(), count});
        Context.ProcessMessages();
    }
    Source.Seek(0);
    return crc.Value();
}

void TEntryWriter::StartEncryption() {
    Entry.Flags |= TZipHeaderInfo::EncryptedFlag;
    Data->WriteBuffer(Cipher.emplace(Context.Password).MakeEncryptionHeader(Entry.Crc32));
}

// The file changed between the two passes, and with its header as it is the entry would refuse the right
// password. Another header means other keys for all that follows it.
void TEntryWriter::EncryptAgain(std::uint64_t dataStart) {
    const auto readBack = [this](std::uint64_t position, std::span<std::uint8_t> bytes) {
        Data->Seek(position);
        if (Data->Read(bytes) != bytes.size())
            throw ENotEnoughRoom();
        Data->Seek(position);
    };
    const auto dataEnd = Data->Position();
    TEncryptionHeader header;
    readBack(dataStart, header);
    TCipher old(Context.Password);
    old.DecryptHeader(header);

    StartEncryption();
    for (TPiece buffer; Data->Position() < dataEnd;) {
        const auto piece =
            std::span(buffer).first(std::min<std::uint64_t>(dataEnd - Data->Position(), buffer.size()));
        readBack(Data->Position(), piece);
        old.DecryptBuffer(piece);
        WriteArchive(piece);
    }
}
