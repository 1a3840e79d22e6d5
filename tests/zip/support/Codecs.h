// Runs the codecs on strings, without an archive around them.
#pragma once

#include "zip/codecs/Decoders.h"
#include "zip/codecs/Deflate.h"

// Nothing when the decoder finds the data bad.
std::optional<std::string> Decoded(std::string_view data,
                                   const std::function<void(TBitReader, TOutputWindow)>& decoder);

struct TDeflated : TDeflater::TResult {
    std::string Data;
};

// One encoder serves all calls, as it does all files of a run. It gets the text in reads of at most this
// size.
TDeflated Deflated(std::string_view text, int level, std::size_t readSize = SIZE_MAX);
