// Another program that holds the clipboard: on a connection and a thread of
// its own it answers requests for the forms it was given and refuses the rest,
// and it writes down which forms were asked for.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ClipboardOwner {
public:
    struct Form {
        std::string target;  // what a requestor asks for, e.g. "TEXT"
        std::string type;    // what the answer is, e.g. "STRING"
        std::string bytes;
    };

    // Owns the clipboard once the constructor returns.
    explicit ClipboardOwner(std::vector<Form> forms);
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // The targets asked for so far, TARGETS included, in order.
    std::vector<std::string> asked();

private:
    void serve();
    void answer(const XSelectionRequestEvent& request);

    ::Display* display_;
    Window window_;
    std::vector<Form> forms_;
    std::mutex mutex_;
    std::vector<std::string> asked_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};
