#include "display/wayland/ClipboardPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "display/Clock.h"

namespace display::wayland {

namespace {

// Writing to a pipe whose reader is gone raises SIGPIPE, whose default action
// ends the program. The signal is held back while this lives; one that the
// writes raised is then taken, unless one was already pending before.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&sigpipe_);
        sigaddset(&sigpipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &sigpipe_, &previous_);
    }
    ~SigpipeHeld() {
        if (raised_ && !pendingBefore_) {
            const timespec now{};
            sigtimedwait(&sigpipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

    void raised() { raised_ = true; }

private:
    sigset_t sigpipe_;
    sigset_t previous_;
    bool pendingBefore_ = false;
    bool raised_ = false;
};

// Waits until the descriptor can be written to; false once the deadline has come.
bool writable(int fd, std::int64_t deadlineNanos) {
    const std::int64_t left = deadlineNanos - monotonicNanos();
    if (left <= 0) return false;
    pollfd out{fd, POLLOUT, 0};
    const timespec timeout = durationOf(left);
    const int ready = ppoll(&out, 1, &timeout, nullptr);
    return ready > 0 || (ready < 0 && errno == EINTR);
}

}  // namespace

std::optional<std::string> readPipe(int fd, std::size_t limit, std::int64_t deadlineNanos, const PipeWait& wait) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            if (text.size() + static_cast<std::size_t>(count) > limit) return std::nullopt;
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return text;
        } else if (errno != EINTR) {
            if (errno != EAGAIN || monotonicNanos() >= deadlineNanos || !wait(deadlineNanos)) return std::nullopt;
        }
    }
}

void writePipe(int fd, std::string_view bytes, std::int64_t deadlineNanos) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    SigpipeHeld held;
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (errno == EPIPE) {
            held.raised();
            return;
        } else if (errno != EINTR && (errno != EAGAIN || !writable(fd, deadlineNanos))) {
            return;
        }
    }
}

}  // namespace display::wayland
