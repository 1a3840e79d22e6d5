// Writes the data of new entries: reads a file, stores or deflates it, and encrypts it.
#pragma once

#include "zip/Cipher.h"
#include "zip/Crc32.h"
#include "zip/codecs/Deflate.h"
#include "zip/writing/ArchiveOutput.h"
#include "zip/writing/UpdateContext.h"

class TEntryWriter {
public:
    // Opened is the source's state as it was opened.
    TEntryWriter(const TUpdateContext& context, TProgress& progress, TDeflater& deflater,
                 TLFNFileStream& source, const TFileInfo& opened, TZipHeaderInfo& entry)
        : Context(context), Progress(progress), Deflater(deflater), Source(source), Opened(opened),
          Entry(entry) {}

    // Writes local header and data, and completes the entry. False when the source changed while it was
    // read: then nothing of the entry stays in the output.
    bool WriteTo(TArchiveOutput& output);

private:
    void StoreFile();
    void DeflateFile();
    std::size_t ReadInput(std::span<std::uint8_t> buffer);
    std::size_t ReadSource(std::span<std::uint8_t> buffer);
    bool SourceUnchanged() const;
    void WriteArchive(TBytes bytes);

    std::uint32_t PrecomputeCRC();
    void StartEncryption();
    void EncryptAgain(std::uint64_t dataStart);

    const TUpdateContext& Context;
    TProgress& Progress;
    TDeflater& Deflater;
    TLFNFileStream& Source;
    const TFileInfo& Opened;
    TZipHeaderInfo& Entry;

    TStream* Data = nullptr; // where the entry's data goes
    TCrc32 RunningCrc;
    std::optional<TCipher> Cipher;
    std::vector<std::uint8_t> Encrypted;
};
