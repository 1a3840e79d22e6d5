// The deflate encoder. One object serves a whole run, since its tables are large.
#pragma once

#include "zip/codecs/BlockWriter.h"
#include "zip/codecs/MatchFinder.h"

class TDeflater {
public:
    struct TResult {
        std::uint16_t LevelFlags; // for the entry's flags
        bool IsText;
        bool IsStored; // the input was short and did not shrink, and was written as it is
    };

    // Compresses all of the source, at a level from 1 to 9.
    TResult Deflate(int level, TMatchFinder::TSource source, TBlockWriter::TSink sink);

private:
    struct TLevel {
        std::size_t Good; // after a match this long, the search for a better one gets a quarter of the tries
        std::size_t Lazy; // after one this long there is no such search; see also ParseGreedily
        std::size_t Nice; // one this long ends a search
        unsigned Chain;   // the tries of a search
    };

    void ParseGreedily(TLevel level);
    void ParseLazily(TLevel level);
    void InsertBetween(std::size_t from, std::size_t to);
    std::size_t Refilled(std::size_t position);
    void CloseBlockIfDue(std::size_t position);
    void CloseBlock(std::size_t position, bool last);

    TMatchFinder Finder;
    TBlockWriter Block;
    std::ptrdiff_t BlockStart = 0; // in the window; below zero once it has slid out
    bool EndsBlocksEarly = false;
};
