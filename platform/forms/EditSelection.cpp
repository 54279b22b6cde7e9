/*
 * Keeps an anchor and a caret as byte offsets into UTF-8 text that callers pass in on each call.
 * Moves and deletions step over whole characters by skipping continuation bytes, and every edit
 * goes through Replace, which leaves an empty selection after the inserted text.
 */
#include "forms/EditSelection.h"

namespace {

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::size_t boundaryAtOrBefore(const std::string& text, std::size_t position) {
    if (position >= text.size()) return text.size();
    while (position > 0 && isContinuation(text[position])) --position;
    return position;
}

}  // namespace

std::size_t PreviousCharacter(const std::string& text, std::size_t position) {
    if (position == 0) return 0;
    // Steps back one byte, then over continuation bytes to the first byte of that character.
    return boundaryAtOrBefore(text, position - 1);
}

std::size_t NextCharacter(const std::string& text, std::size_t position) {
    if (position >= text.size()) return text.size();
    ++position;
    while (position < text.size() && isContinuation(text[position])) ++position;
    return position;
}

void EditSelection::Fit(const std::string& text) {
    anchor_ = boundaryAtOrBefore(text, anchor_);
    caret_ = boundaryAtOrBefore(text, caret_);
}

void EditSelection::SelectAll(const std::string& text) {
    anchor_ = 0;
    caret_ = text.size();
}

void EditSelection::MoveTo(std::size_t position, bool extend) {
    caret_ = position;
    if (!extend) anchor_ = position;
}

void EditSelection::MoveLeft(const std::string& text, bool extend) {
    // Without extend, an existing selection collapses to its left end instead of the caret moving
    // a character.
    if (!extend && Length() > 0) MoveTo(Start(), false);
    else MoveTo(PreviousCharacter(text, caret_), extend);
}

void EditSelection::MoveRight(const std::string& text, bool extend) {
    if (!extend && Length() > 0) MoveTo(End(), false);
    else MoveTo(NextCharacter(text, caret_), extend);
}

std::string_view EditSelection::Selected(const std::string& text) const {
    return std::string_view(text).substr(Start(), Length());
}

void EditSelection::Replace(std::string& text, std::string_view with) {
    const std::size_t start = Start();
    // Both ends must lie within text, as Fit ensures after changes made from outside.
    text.replace(start, Length(), with);
    MoveTo(start + with.size(), false);
}

void EditSelection::DeleteBackward(std::string& text) {
    // An empty selection is widened to the character before the caret, so Replace removes it; at
    // offset 0 nothing is removed. Example: with the caret just after a two-byte character, the
    // anchor moves back two bytes and both bytes go.
    if (Length() == 0) anchor_ = PreviousCharacter(text, caret_);
    Replace(text, {});
}

void EditSelection::DeleteForward(std::string& text) {
    if (Length() == 0) anchor_ = NextCharacter(text, caret_);
    Replace(text, {});
}
