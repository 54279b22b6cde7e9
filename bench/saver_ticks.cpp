// The whole program in saver mode on $DISPLAY, at a given speed for a given
// time, measured from inside: ticks a second, CPU time per tick of this
// process and of the X server, the CPU share, and the time from start to the
// first frame. The figures cover the ticks from the first frame to the last;
// then the program is asked to end with SIGTERM, as a session manager would.
//
//   saver_ticks SPEED SECONDS [SERVER-PID]
//
// The frames are the writes to the X server, each a burst of requests sent.
// With VORLANTA_BACKEND=wayland it runs on $WAYLAND_DISPLAY instead, the
// server being the compositor (bench/wayland_figures.sh counts the frames
// committed from the compositor's side).
//
// Prints one "name value" line per figure, for people and for bench/run.sh.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FrameProbe.h"
#include "ProcessWrites.h"
#include "app/Identity.h"
#include "app/Program.h"
#include "display/x11/X11Display.h"
#include "display/x11/X11DisplayIdentity.h"
#ifdef VORLANTA_HAS_WAYLAND
#include "display/wayland/WaylandDisplay.h"
#endif
#include "winapi/Signals.h"
#include "winapi/WindowsDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;

// A settings folder of the run's own, so that it neither reads nor changes the
// user's settings and no running copy of the program keeps it from starting.
std::filesystem::path makeSettingsFolder(int speed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlanta-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a settings folder");
    std::ofstream(std::filesystem::path(pattern) / "Vorlanta.INI") << "[Config]\nSpeed=" << speed << "\n";
    setenv("WINDIR", pattern.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    return pattern;
}

// The colour rises by 3 a tick and, past 16,300,000, starts again from 3.
std::int64_t ticksBetween(std::int32_t first, std::int32_t last) {
    constexpr std::int32_t highest = 16300002;
    if (last >= first) return (last - first) / 3;
    return (highest - first) / 3 + last / 3;
}

double millisBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void print(Clock::time_point start, const FrameProbe::Reading& first, const FrameProbe::Reading& last, bool server) {
    const double ticks = static_cast<double>(ticksBetween(first.lineColor, last.lineColor));
    const double seconds = millisBetween(first.time, last.time) / 1000;
    const double cpu = static_cast<double>(last.cpuMicros - first.cpuMicros);
    std::printf("ticks %.0f\nseconds %.3f\n", ticks, seconds);
    std::printf("ticks_per_second %.1f\n", ticks / seconds);
    std::printf("cpu_us_per_tick %.1f\n", cpu / ticks);
    if (server)
        std::printf("server_cpu_us_per_tick %.1f\n",
                    static_cast<double>(last.serverCpuMicros - first.serverCpuMicros) / ticks);
    std::printf("cpu_percent %.3f\n", cpu / (seconds * 1e6) * 100);
    if (last.frames > 0)
        std::printf("frames_per_second %.1f\n", static_cast<double>(last.frames - first.frames) / seconds);
    std::printf("first_frame_ms %.1f\n", millisBetween(start, first.time));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int speed = argc > 2 ? std::atoi(argv[1]) : 0;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 0;
    const pid_t server = argc > 3 ? std::atoi(argv[3]) : 0;
    if (speed < 1 || speed > 10 || seconds <= 0) {
        std::fprintf(stderr, "usage: saver_ticks SPEED(1-10) SECONDS [X-SERVER-PID]\n");
        return 2;
    }
    const std::filesystem::path settings = makeSettingsFolder(speed);
    // Before the thread starts, so that it too keeps the signal blocked and the
    // signal waits for the program's own wait.
    WatchTerminationSignals();
    std::atomic<bool> stop{false};
    std::thread timer([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        stop = true;
    });

    bool measured = false;
    const Clock::time_point start = Clock::now();
    auto finish = [&](const FrameProbe::Reading& first, const FrameProbe::Reading& last) {
        print(start, first, last, server > 0);
        measured = true;
        kill(getpid(), SIGTERM);
    };
    const char* const args[] = {"vorlanta", "/S"};
    const DisplayChoice probed{
        [] { return display::X11DisplayIdentity(NonEmptyEnv("DISPLAY")); },
        [&] {
            std::unique_ptr<display::Display> screen;
            FrameProbe::Counter frames;
#ifdef VORLANTA_HAS_WAYLAND
            const char* backend = std::getenv("VORLANTA_BACKEND");
            if (backend != nullptr && std::string(backend) == "wayland")
                screen = display::openWaylandDisplay(identity::Program());
#endif
            if (!screen) {
                screen = display::openX11Display(identity::Program());
                // Each frame sent is one write to the X connection; nothing else writes meanwhile.
                frames = OwnWrites;
            }
            display::setScreen(std::make_unique<FrameProbe>(std::move(screen), server, stop, finish, frames));
        }};
    const int exitCode = RunProgram(2, args, probed);
    timer.join();
    display::setScreen(nullptr);
    std::filesystem::remove_all(settings);
    if (!measured) std::fprintf(stderr, "saver_ticks: the saver ended before the measurement did\n");
    return measured ? exitCode : 1;
}
