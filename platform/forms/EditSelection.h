// The caret and the selection of a one-line edit box over UTF-8 text. The
// anchor stays where a selection began and the caret is its moving end.
// Positions are byte offsets, always between two characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class EditSelection {
public:
    std::size_t Caret() const { return caret_; }
    std::size_t Start() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t End() const { return anchor_ < caret_ ? caret_ : anchor_; }
    std::size_t Length() const { return End() - Start(); }

    // Brings both ends back into a text that was changed from outside.
    void Fit(const std::string& text);
    void SelectAll(const std::string& text);
    // Puts the caret at `position`; with `extend` the selection reaches from the anchor to it.
    void MoveTo(std::size_t position, bool extend);
    // One character left or right; without `extend` a selection collapses to its left or right end.
    void MoveLeft(const std::string& text, bool extend);
    void MoveRight(const std::string& text, bool extend);

    std::string_view Selected(const std::string& text) const;
    // Typing and pasting: `with` takes the place of the selection and the caret follows it.
    void Replace(std::string& text, std::string_view with);
    // Backspace and Delete: the selection, or else the character before or after the caret.
    void DeleteBackward(std::string& text);
    void DeleteForward(std::string& text);

private:
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
};

// The boundaries between characters next to `position` in UTF-8 text.
std::size_t PreviousCharacter(const std::string& text, std::size_t position);
std::size_t NextCharacter(const std::string& text, std::size_t position);
