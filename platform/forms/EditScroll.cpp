/*
 * Works out how much of a one-line text fits a pixel width, forwards or backwards from a byte
 * offset, and from that the first byte an edit box shows. Both fitting functions first try a piece
 * of up to PieceBytes bytes that ends on a character boundary, and fall back to single characters
 * when the piece does not fit. ScrollFor combines them to keep the caret in view and the box full.
 */
#include "forms/EditScroll.h"

#include <algorithm>

#include "forms/EditSelection.h"

namespace {

// Long runs are first measured this many bytes at a time, so that a text of
// many narrow or zero-width characters costs one call per piece, not one per character.
constexpr std::size_t PieceBytes = 64;

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Clamps to the end of the text, then steps back over UTF-8 continuation bytes; the end itself is
// a boundary and stays.
std::size_t boundaryAtOrBefore(const std::string& text, std::size_t position) {
    position = std::min(position, text.size());
    while (position > 0 && position < text.size() && isContinuation(text[position])) --position;
    return position;
}

int measure(const std::string& text, std::size_t from, std::size_t to, const MeasureText& width) {
    return width(std::string_view(text).substr(from, to - from));
}

}  // namespace

std::size_t FitForward(const std::string& text, std::size_t from, int room, const MeasureText& width, int* used) {
    std::size_t end = boundaryAtOrBefore(text, from);
    int taken = 0;
    while (end < text.size()) {
        const std::size_t piece = boundaryAtOrBefore(text, end + PieceBytes);
        // A piece is taken whole only when it holds more than one character; otherwise, or when it
        // would overflow, the loop steps one character. Example: 8-pixel characters, room 100,
        // from 0: the 64-byte piece needs 512 pixels, so single characters follow until the 13th
        // would reach 104, and the result is 12 with 96 used.
        if (piece > NextCharacter(text, end)) {
            const int w = measure(text, end, piece, width);
            if (taken + w <= room) {
                taken += w;
                end = piece;
                continue;
            }
        }
        // The piece runs past the room: the last character that fits is in it.
        const std::size_t next = NextCharacter(text, end);
        const int w = measure(text, end, next, width);
        if (taken + w > room) break;
        taken += w;
        end = next;
    }
    if (used) *used = taken;
    return end;
}

std::size_t FitBackward(const std::string& text, std::size_t to, int room, const MeasureText& width) {
    std::size_t start = boundaryAtOrBefore(text, to);
    int taken = 0;
    // Mirrors FitForward, walking towards the start of the text, and reports no width.
    while (start > 0) {
        const std::size_t piece = boundaryAtOrBefore(text, start > PieceBytes ? start - PieceBytes : 0);
        if (piece < PreviousCharacter(text, start)) {
            const int w = measure(text, piece, start, width);
            if (taken + w <= room) {
                taken += w;
                start = piece;
                continue;
            }
        }
        const std::size_t previous = PreviousCharacter(text, start);
        const int w = measure(text, previous, start, width);
        if (taken + w > room) break;
        taken += w;
        start = previous;
    }
    return start;
}

std::size_t ScrollFor(const std::string& text, std::size_t scroll, std::size_t caret, int room,
                      const MeasureText& width) {
    caret = boundaryAtOrBefore(text, caret);
    // A caret left of the old view pulls the view back to the caret; the next step pushes the view
    // forward when the caret lies beyond what fits.
    scroll = std::min(boundaryAtOrBefore(text, scroll), caret);
    scroll = std::max(scroll, FitBackward(text, caret, room, width));
    int tail = 0;
    // When everything from scroll to the end fits, the room the tail leaves is used to show more
    // text before it. Example: 10-pixel characters, room 50, text cut to 3 characters with old
    // scroll 5 and caret 3: scroll becomes 3, the tail is empty, and FitBackward from 3 with all
    // 50 pixels gives 0, so the whole text shows.
    if (FitForward(text, scroll, room, width, &tail) == text.size())
        scroll = FitBackward(text, scroll, room - tail, width);
    return scroll;
}
