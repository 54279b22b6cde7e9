// What a paste into the speed box costs, from the key to the text on the
// screen: the settings dialog on the X server of $DISPLAY (on the in-memory
// display without one), a clipboard of N digits that the program holds
// itself, Ctrl+V in the box with its text selected, and the repaint that
// follows, until the server has drawn it. The time should grow no faster
// than the text: a million characters show within 100 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "display/headless/HeadlessDisplay.h"
#include "display/x11/X11Display.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "winapi/MessageQueue.h"

namespace {

constexpr char32_t CtrlV = 22;

class ShownDialog {
public:
    ShownDialog() {
        setenv("WINDIR", (std::filesystem::temp_directory_path() / "vorlanta-bench-no-settings").c_str(), 1);
        const char* name = std::getenv("DISPLAY");
        onX11_ = name != nullptr && *name != '\0';
        if (onX11_) display::setScreen(display::openX11Display("VORLANTA"));
        else display::setScreen(std::make_unique<display::HeadlessDisplay>());
        ResetMessageSystem();
        application_ = std::make_unique<TApplication>("vorlanta");
        Application->CreateForm(CfgFrm);
        Application->CreateForm(ScrnFrm);
        CfgFrm->Show();
        handlePending();
    }
    ~ShownDialog() {
        application_.reset();
        ScrnFrm = nullptr;
        CfgFrm = nullptr;
        ResetMessageSystem();
        display::setScreen(nullptr);
    }

    bool onX11() const { return onX11_; }

    // Everything posted so far, the repaint included, handled and on the screen.
    void handlePending() {
        for (MSG msg; PeekMessage(msg);) DispatchMessage(msg);
        display::screen().flush();
        display::screen().cursorPos();  // a round trip: the server has drawn what it was sent
    }

private:
    bool onX11_ = false;
    std::unique_ptr<TApplication> application_;
};

void PasteIntoTheSpeedBox(benchmark::State& state) {
    ShownDialog dialog;
    const std::string digits(static_cast<std::size_t>(state.range(0)), '7');
    display::screen().setClipboardText(digits);
    TSpinEdit& box = *CfgFrm->spnSpeed;
    for (auto _ : state) {
        state.PauseTiming();
        box.SetValue(10);
        box.SelectAll();
        dialog.handlePending();
        state.ResumeTiming();
        box.KeyPress(CtrlV);
        dialog.handlePending();
    }
    if (box.Text != digits) state.SkipWithError("the paste did not reach the box");
    state.SetLabel(dialog.onX11() ? "X11" : "headless");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PasteIntoTheSpeedBox)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
