/*
 * Keeps the program's single display in a function-local static; screen() throws until setScreen
 * supplies one.
 */
#include "display/Display.h"

#include <stdexcept>

namespace display {

namespace {
std::unique_ptr<Display>& current() {
    static std::unique_ptr<Display> instance;
    return instance;
}
}  // namespace

Display& screen() {
    if (!current()) throw std::logic_error("no display has been opened");
    return *current();
}

// Replacing the display destroys the previous one; passing null closes it.
void setScreen(std::unique_ptr<Display> display) { current() = std::move(display); }

bool hasScreen() { return current() != nullptr; }

}  // namespace display
