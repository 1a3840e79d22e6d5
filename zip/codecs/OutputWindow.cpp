#include "zip/codecs/OutputWindow.h"

#include <algorithm>

TOutputBuffer::TOutputBuffer(TSink sink) : Sink(std::move(sink)) {
    std::fill(OutBuf.data(), Begin(), 0);
}

std::uint8_t* TOutputBuffer::Flush(std::uint8_t* cursor) {
    if (cursor > Begin())
        Sink({Begin(), std::min(cursor, End())});
    if (cursor < End())
        return Begin();
    std::copy(Begin(), cursor, OutBuf.data());
    return cursor - PieceSize;
}

std::span<std::uint8_t> TOutputWindow::Append(std::size_t wanted) {
    MakeRoom();
    const std::span room(OutPtr, std::min<std::size_t>(wanted, Buffer->End() - OutPtr));
    OutPtr += room.size();
    return room;
}

void TOutputWindow::FlushWindow() {
    MakeRoom();
    OutPtr = Buffer->Flush(OutPtr);
}
