// Which part of a one-line text an edit box shows: the text scrolls sideways
// so that the caret is always in view and the box is as full as the text
// allows. Widths come from a measuring function and are taken to add up
// piece by piece, as glyph advances do; the text is measured in pieces of
// bounded size near the part in view, so the cost does not grow with the
// length of the text beyond one linear pass.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The width of a piece of text, in pixels.
using MeasureText = std::function<int(std::string_view)>;

// The farthest character boundary after `from` such that the text between them
// fits into `room` pixels; `used` receives the width of that text.
std::size_t FitForward(const std::string& text, std::size_t from, int room, const MeasureText& width,
                       int* used = nullptr);
// The earliest character boundary before `to` such that the text between them fits into `room` pixels.
std::size_t FitBackward(const std::string& text, std::size_t to, int room, const MeasureText& width);

// The first byte shown once the text, the caret or the selection changed,
// given the first byte shown before: as little movement as keeps the caret in
// view, then back as far as the end of the text leaves room for, so that a
// text that fits is shown from its first character.
std::size_t ScrollFor(const std::string& text, std::size_t scroll, std::size_t caret, int room,
                      const MeasureText& width);
