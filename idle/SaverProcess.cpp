#include "SaverProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace idle {

namespace {

// The saver beside this program when there is one, else the bare name for a
// search of the PATH.
std::string saverProgram(const std::string& ownFolder) {
    const std::string beside = ownFolder + "/vorlanta";
    if (!ownFolder.empty() && access(beside.c_str(), X_OK) == 0) return beside;
    return "vorlanta";
}

}  // namespace

SaverProcess::SaverProcess(std::string ownFolder) : program_(saverProgram(ownFolder)) {}

SaverProcess::~SaverProcess() {
    if (childWatch_ != 0) g_source_remove(childWatch_);
}

void SaverProcess::start() {
    char* argv[] = {program_.data(), const_cast<char*>("/S"), nullptr};
    GError* failure = nullptr;
    const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
    if (!g_spawn_async(nullptr, argv, nullptr, flags, nullptr, nullptr, &pid_, &failure)) {
        std::fprintf(stderr, "vorlanta-idle: cannot start %s: %s\n", program_.c_str(), failure->message);
        g_error_free(failure);
        pid_ = 0;
        return;
    }
    childWatch_ = g_child_watch_add(pid_, &SaverProcess::ended, this);
}

void SaverProcess::ended(GPid pid, gint status, gpointer self) {
    auto* saver = static_cast<SaverProcess*>(self);
    g_spawn_close_pid(pid);
    saver->pid_ = 0;
    saver->childWatch_ = 0;
    // The saver says itself why it failed; this only ties its exit to this program.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "vorlanta-idle: %s /S ended with exit code %d\n", saver->program_.c_str(),
                     WEXITSTATUS(status));
}

}  // namespace idle
