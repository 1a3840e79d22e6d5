#include "zip/reading/EntryDecoder.h"

#include "zip/Errors.h"

TEntryDecoder::TEntryDecoder(const TDecoderContext& context, TArchiveInput& archive,
                             const TZipHeaderInfo& entry)
    : Context(context), Archive(archive), Entry(entry), DataSize(entry.CompressedSize) {
    Archive.SelectDisk(Entry.DiskNumberStart);
    Archive.Seek(Entry.LocalHeaderOffset);
    TZipHeaderInfo::SkipLocalHeader(Archive);
    if (Archive.CurrentDisk == Entry.DiskNumberStart)
        DataPosition = Archive.Position();
}

bool TEntryDecoder::TestPassword(const std::string& password) {
    if (!EncryptionHeader) {
        ReadArchive(EncryptionHeader.emplace());
        DataSize -= std::min<std::uint32_t>(DataSize, EncryptionHeader->size());
    }
    return Cipher.emplace(password).DecryptHeader(*EncryptionHeader) == Entry.CheckByte();
}

bool TEntryDecoder::Decode(TStream& target, TProgress& progress) {
    progress.StartFile(Entry.UncompressedSize);
    TInputBuffer input(DataSize, [this](std::span<std::uint8_t> piece) {
        Context.ProcessMessages();
        ReadArchive(piece);
        if (Cipher)
            Cipher->DecryptBuffer(piece);
    });
    TOutputBuffer output([&](TBytes piece) {
        UnZipFlushOutput(piece, target);
        progress.Advance(std::ssize(piece));
    });
    try {
        RunDecoder(TBitReader(input), TOutputWindow(output));
    } catch (const EBiggerThanUncompressed&) {
        return false;
    } catch (const EBadData&) {
        if (DataSize > 0) // some writers give an empty file a method, but no data at all
            return false;
    }
    return BytesWritten == Entry.UncompressedSize && Crc() == Entry.Crc32;
}

void TEntryDecoder::ReadArchive(std::span<std::uint8_t> buffer) {
    auto& source = Context.ReadsOnToNextDisk ? Archive : Archive.Disk();
    if (source.Read(buffer) != buffer.size())
        throw EFatalUnzipError();
}

void TEntryDecoder::UnZipFlushOutput(TBytes piece, TStream& target) {
    if (BytesWritten + piece.size() > Entry.UncompressedSize)
        throw EBiggerThanUncompressed();
    if (target.Write(piece) != piece.size())
        throw ECantWriteUCF();
    RunningCrc.UpdateCRC(piece);
    BytesWritten += piece.size();
}

void TEntryDecoder::RunDecoder(TBitReader input, TOutputWindow output) const {
    const auto method = Entry.CompressionMethod;
    if (method == TMethod::Stored)
        UnStore(input, output, DataSize);
    else if (method == TMethod::Shrunk)
        Unshrink(input, output);
    else if (method <= TMethod::Reduced4)
        Unreduce(input, output, Entry.UncompressedSize, static_cast<unsigned>(method) - 1);
    else if (method == TMethod::Imploded)
        Explode(input, output, Entry.UncompressedSize, Entry.Flags);
    else
        Inflate(input, output);
}
