// The decoders of the compression methods. Each decodes one entry; it raises EBadData on data that it
// cannot follow, and lets the exceptions of the source and the sink pass. Each takes its bit reader and its
// output window by value: an inner loop keeps such copies in registers, where members reached through a
// pointer would be loaded again after every byte stored.
#pragma once

#include "zip/codecs/BitReader.h"
#include "zip/codecs/OutputWindow.h"

void UnStore(TBitReader input, TOutputWindow output, std::uint32_t size);
void Unshrink(TBitReader input, TOutputWindow output);
void Inflate(TBitReader input, TOutputWindow output);

// These two have no end mark and go by the uncompressed size.
void Unreduce(TBitReader input, TOutputWindow output, std::uint32_t size, unsigned factor);
void Explode(TBitReader input, TOutputWindow output, std::uint32_t size, std::uint16_t flags);
