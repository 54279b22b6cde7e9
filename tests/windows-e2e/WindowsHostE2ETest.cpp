// vorlanta.scr given another program's window under Wine, as Windows' screen
// saver settings give theirs: /p and /l make the cover a child of it that
// ends when it goes, /c:HWND makes the dialog owned by it, and /a ends at once.
// Wine does not show what a process draws into another process's window, so
// the structure is checked, as the helper program preview_host reports it.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <csignal>
#include <sstream>

#include "WineE2EFixture.h"

namespace {

class WindowsHostE2ETest : public WineE2EFixture {
protected:
    // Starts the helper and returns its window's handle, once it is shown.
    std::string startHost() {
        host_ = &startWindowsProgram("tests/preview_host.exe", {});
        std::string handle;
        EXPECT_TRUE(eventually([&] {
            std::istringstream output(host_->stderrText());
            std::string word;
            return output >> word >> handle && word == "window" && hostWindow();
        })) << "the helper did not show its window\n"
            << host_->stderrText();
        return handle;
    }

    std::optional<WineWindow> hostWindow() const {
        for (const WineWindow& window : windowsOf("preview_host.exe")) {
            if (window.caption == "Preview host") return window;
        }
        return std::nullopt;
    }

    // True once the helper has reported a window of the saver's process
    // inside it or owned by it: `line` from the word after the handle on.
    bool hostReported(const std::string& relation, const std::string& line) const {
        std::istringstream output(host_->stderrText());
        for (std::string reported; std::getline(output, reported);) {
            std::istringstream words(reported);
            std::string word;
            std::string handle;
            std::string rest;
            words >> word >> handle;
            std::getline(words, rest);
            // Written in text mode: the lines end in CR LF.
            if (rest.ends_with('\r')) rest.pop_back();
            if (word == relation && rest == " " + line) return true;
        }
        return false;
    }

    Process& host() { return *host_; }

private:
    Process* host_ = nullptr;
};

class WindowsPreviewTest : public WindowsHostE2ETest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowsPreviewTest, MakesAChildOfTheGivenWindowAndEndsWhenItIsDestroyed) {
    const std::string handle = startHost();
    ASSERT_FALSE(handle.empty());
    Process& saver = start({GetParam(), handle});
    EXPECT_TRUE(eventually([&] {
        return hostReported("child", "class Vorlanta style child process another caption ScrnFrm");
    })) << host().stderrText();
    EXPECT_FALSE(cover()) << "the preview covers the screen";
    EXPECT_TRUE(saver.keepsRunningFor(settle));
    probe.sendDeleteWindow(hostWindow()->id);
    EXPECT_EQ(host().waitFor(patience), 0) << host().stderrText();
    EXPECT_EQ(saver.waitFor(patience), 0) << saver.stderrText();
}

INSTANTIATE_TEST_SUITE_P(Switches, WindowsPreviewTest, ::testing::Values("/p", "/l"),
                         [](const auto& info) { return std::string(info.param + 1); });

// A settings program that dies takes its window with it, unasked: the saver
// must not go on drawing into nothing.
TEST_F(WindowsHostE2ETest, ThePreviewEndsWhenTheHostsProgramDies) {
    const std::string handle = startHost();
    ASSERT_FALSE(handle.empty());
    Process& saver = start({"/p", handle});
    ASSERT_TRUE(eventually([&] {
        return hostReported("child", "class Vorlanta style child process another caption ScrnFrm");
    })) << host().stderrText();
    host().signal(SIGKILL);
    EXPECT_EQ(saver.waitFor(patience), 0) << saver.stderrText();
}

TEST_F(WindowsHostE2ETest, TheDialogOfConfigureWithAHandleIsOwnedByThatWindow) {
    const std::string handle = startHost();
    ASSERT_FALSE(handle.empty());
    Process& dialog = start({"/c:" + handle});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    EXPECT_TRUE(eventually([&] {
        return hostReported("owned", "class Vorlanta style top-level process another caption Vorlanta Settings");
    })) << host().stderrText();
    tap(XK_Tab);
    tap(XK_Tab);
    tap(XK_Return);
    EXPECT_EQ(dialog.waitFor(patience), 0) << dialog.stderrText();
    probe.sendDeleteWindow(hostWindow()->id);
    EXPECT_EQ(host().waitFor(patience), 0) << host().stderrText();
}

TEST_F(WindowsHostE2ETest, ThePasswordSwitchEndsAtOnceWithZeroShowingNothing) {
    Process& program = start({"/a"});
    EXPECT_EQ(program.waitFor(patience), 0) << program.stderrText();
    EXPECT_TRUE(windowsOf("vorlanta.scr").empty());
}

}  // namespace
