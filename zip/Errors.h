// The exceptions of the zip engine, each with the text that the user sees.
#pragma once

#include "platform/Exceptions.h"

class EBadZipFile : public Exception {
public:
    EBadZipFile() : Exception("Not a valid zip file!") {}
};

class ENotAZipFile : public Exception {
public:
    ENotAZipFile() : Exception("Not a valid zip file!") {}
};

class EIncompleteZip : public Exception {
public:
    EIncompleteZip() : Exception("Incomplete Zip File") {}
};

class EFatalUnzipError : public Exception {
public:
    EFatalUnzipError() : Exception("Premature end of file reached") {}
};

class EUserCanceled : public Exception {
public:
    explicit EUserCanceled(const char* text = "User canceled Zip operation") : Exception(text) {}
};

class EBiggerThanUncompressed : public Exception {
public:
    EBiggerThanUncompressed() : Exception("File is larger than uncompressed size!") {}
};

class ECantWriteUCF : public Exception {
public:
    ECantWriteUCF() : Exception("Cant write uncompressed file") {}
};

class ENotEnoughRoom : public Exception {
public:
    ENotEnoughRoom() : Exception("Not enough room to write archive") {}
};

// A block part of a multi-disk set is not where it was looked for.
class EMissingPart : public Exception {
public:
    using Exception::Exception;
};

// The archive has, or would get, something that the format's 16-bit and 32-bit fields cannot hold.
class EZipLimit : public Exception {
public:
    explicit EZipLimit(const std::string& text = "This archive needs 64-bit records, which are not supported")
        : Exception(text) {}
};

// The writer did not go on, because that would have lost or spoilt something.
class EZipRefused : public Exception {
public:
    using Exception::Exception;
};
