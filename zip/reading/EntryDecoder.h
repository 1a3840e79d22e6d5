// Turns one entry's data back into the bytes of its file: decrypts, decodes, checks and reports progress.
#pragma once

#include "zip/Cipher.h"
#include "zip/Crc32.h"
#include "zip/Progress.h"
#include "zip/codecs/Decoders.h"
#include "zip/reading/ArchiveInput.h"
#include "zip/records/ZipHeaderInfo.h"

// What decoding needs of the reader.
struct TDecoderContext {
    std::function<void()> ProcessMessages; // before each piece read
    bool ReadsOnToNextDisk = true;         // else the data ends with the disk
};

class TEntryDecoder {
public:
    // Finds the entry's data, on another disk if need be.
    TEntryDecoder(const TDecoderContext& context, TArchiveInput& archive, const TZipHeaderInfo& entry);

    // Where the entry's data begins on its disk; nothing when its local header runs on to the next disk.
    std::optional<std::uint64_t> DataStart() const { return DataPosition; }

    // An encrypted entry can be decoded once this has been true. One wrong password in 256 passes.
    bool TestPassword(const std::string& password);

    // True when exactly the entry's bytes came out. Raises EFatalUnzipError and ECantWriteUCF.
    bool Decode(TStream& target, TProgress& progress);
    std::uint32_t Crc() const { return RunningCrc.Value(); }

private:
    void ReadArchive(std::span<std::uint8_t> buffer);
    void UnZipFlushOutput(TBytes piece, TStream& target);
    void RunDecoder(TBitReader input, TOutputWindow output) const;

    const TDecoderContext& Context;
    TArchiveInput& Archive;
    const TZipHeaderInfo& Entry;
    std::uint32_t DataSize; // without the encryption header
    std::optional<std::uint64_t> DataPosition;
    std::optional<TEncryptionHeader> EncryptionHeader;
    std::optional<TCipher> Cipher;
    TCrc32 RunningCrc;
    std::uint64_t BytesWritten = 0;
};
