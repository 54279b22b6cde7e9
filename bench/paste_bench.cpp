// What a paste into the speed box costs, from the key to the text on the
// screen: the settings dialog on the X server of $DISPLAY (on the in-memory
// display without one), a clipboard of N digits that the program holds
// itself or, on X, that another program holds, Ctrl+V in the box with its
// text selected, and the repaint that follows, until the server has drawn it.
// The time should grow no faster than the text: a million characters show
// within 100 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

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
        if (onX11_) display::setScreen(display::openX11Display({"vorlanta", "Vorlanta", "vorlanta"}));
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

// Another program holding the clipboard, on a connection and a thread of its own.
class OtherOwner {
public:
    explicit OtherOwner(const std::string& text)
        : thread_([this, text] {
              const auto other = display::openX11Display({"other", "Other", "other"});
              other->setClipboardText(text);
              ready_ = true;
              while (!stop_) {
                  other->waitForEvent(other->monotonicMicros() + 10'000);
                  for (display::Event e; other->pollEvent(e);) {}
              }
          }) {
        while (!ready_) std::this_thread::yield();
    }
    ~OtherOwner() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> ready_ = false;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

void PasteIntoTheSpeedBox(benchmark::State& state, bool fromOtherProgram) {
    ShownDialog dialog;
    const std::string digits(static_cast<std::size_t>(state.range(0)), '7');
    std::unique_ptr<OtherOwner> other;
    if (fromOtherProgram && !dialog.onX11()) {
        state.SkipWithError("another program's clipboard needs an X server");
        return;
    }
    if (fromOtherProgram) other = std::make_unique<OtherOwner>(digits);
    else display::screen().setClipboardText(digits);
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
BENCHMARK_CAPTURE(PasteIntoTheSpeedBox, own_clipboard, false)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(PasteIntoTheSpeedBox, other_program, true)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
