// The saver started while another program holds the keyboard or the pointer:
// keys typed while the cover is up must never reach a window hidden under it.
#include <X11/keysym.h>

#include <stdexcept>

#include "E2EFixture.h"
#include "MapWatch.h"

namespace {

// Another client of the test server that holds the keyboard, the pointer or
// both until it lets them go or closes.
class InputHolder {
public:
    InputHolder(bool keyboard, bool pointer) : display_(XOpenDisplay(nullptr)) {
        if (!display_) throw std::runtime_error("no connection for the input holder");
        const Window root = DefaultRootWindow(display_);
        if (keyboard && XGrabKeyboard(display_, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess)
            throw std::runtime_error("the holder cannot grab the keyboard");
        if (pointer && XGrabPointer(display_, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                                    CurrentTime) != GrabSuccess)
            throw std::runtime_error("the holder cannot grab the pointer");
    }
    ~InputHolder() { XCloseDisplay(display_); }
    InputHolder(const InputHolder&) = delete;
    InputHolder& operator=(const InputHolder&) = delete;

    void letGo() {
        XUngrabKeyboard(display_, CurrentTime);
        XUngrabPointer(display_, CurrentTime);
        XSync(display_, False);
    }

private:
    ::Display* display_;
};

struct Held {
    const char* name;
    bool keyboard;
    bool pointer;
    bool letGoOnceCovered;
    int exitCode;  // 0: the saver runs, and a key ends it
};

void PrintTo(const Held& c, std::ostream* out) { *out << c.name; }

class HeldInputE2ETest : public E2EFixture, public ::testing::WithParamInterface<Held> {};

TEST_P(HeldInputE2ETest, TheSaverRunsOnlyWithTheKeyboard) {
    const Held& held = GetParam();
    InputHolder holder(held.keyboard, held.pointer);
    MapWatch watch;
    Process& saver = start({"/S"});
    if (held.letGoOnceCovered) {
        ASSERT_TRUE(eventually([&] { return !watch.mapped().empty(); })) << saver.stderrText();
        holder.letGo();
    }
    if (held.exitCode != 0) {
        EXPECT_EQ(saver.waitFor(patience), held.exitCode);
        EXPECT_EQ(saver.stderrText(),
                  "vorlanta: another program holds the keyboard, so keys typed would reach windows hidden under the "
                  "saver; ending\n");
        return;
    }
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    tap(XK_a);
    EXPECT_EQ(saver.waitFor(patience), 0) << saver.stderrText();
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldInputE2ETest,
                         ::testing::Values(Held{"Keyboard", true, false, false, 1},
                                           Held{"KeyboardAndPointer", true, true, false, 1},
                                           Held{"PointerOnly", false, true, false, 0},
                                           Held{"KeyboardLetGoOnceCovered", true, false, true, 0},
                                           Held{"BothLetGoOnceCovered", true, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
