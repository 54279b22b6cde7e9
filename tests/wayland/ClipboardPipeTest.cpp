// The clipboard's pipes: a reader that gives up on a silent or too talkative
// writer, and a writer that neither stalls on a full pipe nor dies of a
// reader that has gone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "display/Clock.h"
#include "display/wayland/ClipboardPipe.h"

namespace {

using display::wayland::readPipe;
using display::wayland::writePipe;

constexpr std::int64_t shortWait = 50'000'000;  // nanoseconds

struct Pipe {
    Pipe() {
        EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
    }
    ~Pipe() {
        closeReader();
        closeWriter();
    }
    void closeReader() { closeEnd(fds[0]); }
    void closeWriter() { closeEnd(fds[1]); }
    static void closeEnd(int& fd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    int fds[2] = {-1, -1};
};

bool waitReadable(int fd, std::int64_t deadline) {
    pollfd in{fd, POLLIN, 0};
    const timespec timeout = display::durationOf(std::max<std::int64_t>(0, deadline - display::monotonicNanos()));
    ppoll(&in, 1, &timeout, nullptr);
    return true;
}

struct ReadCase {
    const char* what;
    std::string written;
    bool writerEnds;
    std::size_t limit;
    std::optional<std::string> expected;
};

TEST(ClipboardPipeTest, ReadsToTheWritersEndWithinTheLimitAndTheDeadline) {
    const std::vector<ReadCase> cases = {
        {"all of it", "12", true, 10, "12"},
        {"exactly the limit", "1234", true, 4, "1234"},
        {"more than the limit", "12345", true, 4, std::nullopt},
        {"nothing", "", true, 4, ""},
        {"a writer that never ends", "12", false, 10, std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Pipe pipe;
        ASSERT_EQ(write(pipe.fds[1], c.written.data(), c.written.size()), static_cast<ssize_t>(c.written.size()));
        if (c.writerEnds) pipe.closeWriter();
        const int reader = pipe.fds[0];
        EXPECT_EQ(readPipe(reader, c.limit, display::monotonicNanos() + shortWait,
                           [&](std::int64_t deadline) { return waitReadable(reader, deadline); }),
                  c.expected);
    }
}

TEST(ClipboardPipeTest, AWaitThatGivesUpEndsTheRead) {
    Pipe pipe;
    const std::optional<std::string> read =
        readPipe(pipe.fds[0], 10, display::monotonicNanos() + shortWait, [](std::int64_t) { return false; });
    EXPECT_EQ(read, std::nullopt);
}

// The program lives on, and SIGPIPE is neither left pending nor left blocked.
TEST(ClipboardPipeTest, AReaderGoneEndsTheWrite) {
    Pipe pipe;
    pipe.closeReader();
    writePipe(pipe.fds[1], "12", display::monotonicNanos() + shortWait);
    sigset_t pending, blocked;
    sigpending(&pending);
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    EXPECT_EQ(sigismember(&blocked, SIGPIPE), 0);
}

// More than a pipe holds, to a reader that reads none of it: the write ends
// at the deadline with the pipe full.
TEST(ClipboardPipeTest, AReaderThatDoesNotReadEndsTheWriteAtTheDeadline) {
    Pipe pipe;
    const int capacity = fcntl(pipe.fds[1], F_GETPIPE_SZ);
    writePipe(pipe.fds[1], std::string(static_cast<std::size_t>(capacity) * 2, '7'),
              display::monotonicNanos() + shortWait);
    pipe.closeWriter();
    const std::optional<std::string> read =
        readPipe(pipe.fds[0], static_cast<std::size_t>(capacity) * 2, display::monotonicNanos() + shortWait,
                 [](std::int64_t) { return true; });
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), static_cast<std::size_t>(capacity));
}

}  // namespace
