// The settings dialog's speed box and the Wayland clipboard: pasting what
// wl-copy offers, and offering wl-paste what the box cut or copied, on a
// headless sway.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Compositor.h"
#include "support/Eventually.h"
#include "support/Files.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

using Strokes = std::vector<std::string>;  // wtype's arguments

// Shift and Control pressed as keys, as a keyboard does, not only as
// modifiers (-M): the box's Shift and Control combinations with the
// navigation keys look at whether the key is down.
const Strokes selectAll{"-k", "Home", "-P", "Shift_L", "-k", "End", "-p", "Shift_L"};
const Strokes leaveAndAccept{"-k", "Tab", "-k", "Return"};

Strokes operator+(Strokes a, const Strokes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SwayClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        skipWithoutTools(Compositor::Kind::Sway, {"wl-copy", "wl-paste"});
        if (IsSkipped()) return;
        sway = std::make_unique<Compositor>(Compositor::Kind::Sway, 1);
        fs::create_directories(settings());
        fs::permissions(settings(), fs::perms::all);
    }

    fs::path settings() const { return sway->folder() / "settings"; }

    // The settings dialog on Wayland, once sway shows and focuses it.
    std::unique_ptr<Process> startDialog() {
        auto dialog = sway->start({"env", "VORLANTA_BACKEND=wayland", "XDG_CONFIG_HOME=" + settings().string(),
                                   sway->program(VORLANTA_EXECUTABLE)},
                                  "vorlanta.log");
        const std::string criteria = "[pid=" + std::to_string(dialog->pid()) + "]";
        const bool shown = Eventually([&] { return sway->run({"swaymsg", criteria, "focus"}) == 0; }, 10s, 50ms);
        EXPECT_TRUE(shown) << dialog->stderrText();
        return dialog;
    }

    void type(const Strokes& strokes) const {
        Strokes argv{"wtype"};
        argv.insert(argv.end(), strokes.begin(), strokes.end());
        ASSERT_EQ(sway->run(argv), 0);
    }

    // What a client asks for and gets, as wl-paste writes it; none when
    // wl-paste finds nothing to paste.
    std::optional<std::string> pasted(const Strokes& options) const {
        Strokes argv{"wl-paste"};
        argv.insert(argv.end(), options.begin(), options.end());
        auto paste = sway->start(argv, "wl-paste.log");
        if (paste->waitFor(5s) != 0) return std::nullopt;
        return paste->stderrText();
    }

    // The speed that OK stored, once the dialog has ended.
    std::string storedAfter(Process& dialog) const {
        EXPECT_EQ(dialog.waitFor(5s), 0) << dialog.stderrText();
        return ReadFile(settings() / "Vorlanta.INI");
    }

    std::unique_ptr<Compositor> sway;
};

struct PasteCase {
    const char* name;
    Strokes copy;          // wl-copy's arguments; none: the clipboard stays empty
    std::string listed;    // a type wl-copy offers, awaited before the paste
    Strokes paste;         // the stroke that pastes
    std::string expected;  // the text the box then holds
};
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class SwayPasteTest : public SwayClipboardTest, public ::testing::WithParamInterface<PasteCase> {};

// The box holds 5, selected; the paste replaces it, unless the clipboard has no text.
TEST_P(SwayPasteTest, PastesTheOfferedTextOverTheSelection) {
    const PasteCase& c = GetParam();
    std::unique_ptr<Process> owner;
    if (!c.copy.empty()) {
        Strokes argv{"wl-copy", "--foreground"};
        argv.insert(argv.end(), c.copy.begin(), c.copy.end());
        owner = sway->start(argv, "wl-copy.log");
        const bool offered = Eventually(
            [&] { return pasted({"--list-types"}).value_or("").find(c.listed) != std::string::npos; }, 5s, 50ms);
        ASSERT_TRUE(offered) << owner->stderrText();
    }
    auto dialog = startDialog();
    type(Strokes{"5"} + selectAll + c.paste + leaveAndAccept);
    EXPECT_EQ(storedAfter(*dialog), "[Config]\nSpeed=" + c.expected + "\n");
}

const Strokes ctrlV{"-M", "ctrl", "v", "-m", "ctrl"};
const Strokes shiftInsert{"-P", "Shift_L", "-k", "Insert", "-p", "Shift_L"};

INSTANTIATE_TEST_SUITE_P(
    Clipboards, SwayPasteTest,
    ::testing::Values(PasteCase{"Utf8Text", {"7"}, "text/plain;charset=utf-8", ctrlV, "7"},
                      PasteCase{"Utf8TextByShiftInsert", {"7"}, "text/plain;charset=utf-8", shiftInsert, "7"},
                      PasteCase{"PlainTextOnly", {"-t", "text/plain", "7"}, "text/plain", ctrlV, "7"},
                      PasteCase{"OnlyAnImage", {"-t", "image/png", "\x89PNG\r\n"}, "image/png", ctrlV, "5"},
                      PasteCase{"Empty", {}, "", ctrlV, "5"}),
    [](const auto& info) { return info.param.name; });

struct CopyCase {
    const char* name;
    Strokes stroke;        // cuts or copies the selected text
    std::string expected;  // the speed then stored: a box left empty reads as the least
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class SwayCopyTest : public SwayClipboardTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(SwayCopyTest, OffersTheSelectedTextToOtherClients) {
    auto dialog = startDialog();
    type(Strokes{"3"} + selectAll + GetParam().stroke);
    std::optional<std::string> offered;
    EXPECT_TRUE(Eventually([&] { return (offered = pasted({"--no-newline"})) == "3"; }, 5s, 50ms))
        << offered.value_or("nothing");
    EXPECT_EQ(pasted({"--no-newline", "--type", "text/plain"}).value_or("nothing"), "3");
    type(leaveAndAccept);
    EXPECT_EQ(storedAfter(*dialog), "[Config]\nSpeed=" + GetParam().expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, SwayCopyTest,
    ::testing::Values(CopyCase{"CtrlC", {"-M", "ctrl", "c", "-m", "ctrl"}, "3"},
                      CopyCase{"CtrlInsert", {"-P", "Control_L", "-k", "Insert", "-p", "Control_L"}, "3"},
                      CopyCase{"CtrlX", {"-M", "ctrl", "x", "-m", "ctrl"}, "1"},
                      CopyCase{"ShiftDelete", {"-P", "Shift_L", "-k", "Delete", "-p", "Shift_L"}, "1"}),
    [](const auto& info) { return info.param.name; });

// Copied 4, typed 2 over it, pasted over that: the program's own copy comes back.
TEST_F(SwayClipboardTest, PastesWhatItCopiedItself) {
    auto dialog = startDialog();
    type(Strokes{"4"} + selectAll + Strokes{"-M", "ctrl", "c", "-m", "ctrl", "2"} + selectAll +
         Strokes{"-M", "ctrl", "v", "-m", "ctrl"} + leaveAndAccept);
    EXPECT_EQ(storedAfter(*dialog), "[Config]\nSpeed=4\n");
}

}  // namespace
