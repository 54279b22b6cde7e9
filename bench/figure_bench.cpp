// What the saver's own code costs while it runs, the display left out: one
// tick of the figure, one call of the input hook, and one timer message on its
// whole way through the application's loop. Each reports the heap allocations
// it made per iteration as "allocs"; a tick and a hook call should make none.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "CountingDisplay.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "winapi/MessageQueue.h"
#include "winapi/Messages.h"

namespace {

// The program as saver mode leaves it once the saver shows: the saver window
// is the main form, the dialog exists beside it, the tick timer runs at the
// default speed and the watch is installed as the message hook.
class RunningSaver {
public:
    RunningSaver() : display_(new CountingDisplay({1920, 1080})) {
        // A folder without a settings file: the default speed, 10, a 1 ms timer.
        setenv("WINDIR", (std::filesystem::temp_directory_path() / "vorlanta-bench-no-settings").c_str(), 1);
        display::setScreen(std::unique_ptr<display::Display>(display_));
        ResetMessageSystem();
        application_ = std::make_unique<TApplication>("vorlanta");
        Application->CreateForm(ScrnFrm);
        Application->CreateForm(CfgFrm);
        // Away from the edges, so that a move of a few pixels stays a small one.
        display_->movePointer({960, 540});
        ScrnFrm->Show();
        // What showing the window posted (paints, focus) is handled before measuring.
        for (MSG msg; PeekMessage(msg);) DispatchMessage(msg);
    }
    ~RunningSaver() {
        application_.reset();
        ScrnFrm = nullptr;
        CfgFrm = nullptr;
        ResetMessageSystem();
        display::setScreen(nullptr);
    }

    CountingDisplay& display() { return *display_; }

private:
    CountingDisplay* display_;
    std::unique_ptr<TApplication> application_;
};

// Reports allocations and lines drawn per iteration since the given counts.
void report(benchmark::State& state, std::uint64_t allocationsBefore, std::uint64_t linesBefore,
            const CountingDisplay& display) {
    using benchmark::Counter;
    state.counters["allocs"] =
        Counter(static_cast<double>(AllocationCount() - allocationsBefore), Counter::kAvgIterations);
    state.counters["lines"] = Counter(static_cast<double>(display.lines() - linesBefore), Counter::kAvgIterations);
}

void FigureTick(benchmark::State& state) {
    RunningSaver saver;
    const std::uint64_t allocations = AllocationCount();
    const std::uint64_t lines = saver.display().lines();
    for (auto _ : state) ScrnFrm->tmrTickTimer(ScrnFrm->tmrTick);
    report(state, allocations, lines, saver.display());
}
BENCHMARK(FigureTick);

// The hook as the loop calls it, with a message that must leave the saver running.
void InputHook(benchmark::State& state, UINT message, int dx, int dy) {
    RunningSaver saver;
    MSG msg{};
    msg.hwnd = ScrnFrm->Handle();
    msg.message = message;
    msg.lParam = MAKELPARAM(static_cast<WORD>(Scrn::StartCursor.x + dx), static_cast<WORD>(Scrn::StartCursor.y + dy));
    const std::uint64_t allocations = AllocationCount();
    const std::uint64_t lines = saver.display().lines();
    for (auto _ : state) {
        bool handled = false;
        Application->OnMessage(msg, handled);
        benchmark::DoNotOptimize(handled);
    }
    report(state, allocations, lines, saver.display());
    if (!ScrnFrm->Visible()) state.SkipWithError("the message closed the saver");
}
BENCHMARK_CAPTURE(InputHook, WM_TIMER, WM_TIMER, 0, 0);
BENCHMARK_CAPTURE(InputHook, WM_MOUSEMOVE_within_5px, WM_MOUSEMOVE, 5, -5);

// One due WM_TIMER from the queue through the hook, the dispatch and the
// timer's window to the tick: 12 lines per iteration show that every message
// was a tick and none was a wait.
void TimerMessage(benchmark::State& state) {
    RunningSaver saver;
    const std::uint64_t allocations = AllocationCount();
    const std::uint64_t lines = saver.display().lines();
    for (auto _ : state) {
        saver.display().advance(1000);
        Application->HandleMessage();
    }
    report(state, allocations, lines, saver.display());
    if (Application->Terminated() || !ScrnFrm->Visible()) state.SkipWithError("the saver ended");
}
BENCHMARK(TimerMessage);

}  // namespace

BENCHMARK_MAIN();
