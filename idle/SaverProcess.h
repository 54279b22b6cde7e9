// The screen saver, `vorlanta /S`, as a child process: the copy installed
// beside this program, or else the one on the PATH.
#pragma once

#include <glib.h>

#include <string>

namespace idle {

class SaverProcess {
public:
    // `ownFolder` is the folder this program was started from.
    explicit SaverProcess(std::string ownFolder);
    ~SaverProcess();
    SaverProcess(const SaverProcess&) = delete;
    SaverProcess& operator=(const SaverProcess&) = delete;

    bool running() const { return pid_ != 0; }
    // Starts the saver; a failure is said on standard error.
    void start();

private:
    static void ended(GPid pid, gint status, gpointer self);

    std::string program_;
    GPid pid_ = 0;
    guint childWatch_ = 0;
};

}  // namespace idle
