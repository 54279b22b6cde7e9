// What the clients of an X server tell it, as the server's RECORD extension
// reports it: each client's core requests in order, and the end of its
// connection. A test reads from it what a program sent before it went. The
// reports come a moment after the requests: wait for what is expected.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RequestRecorder {
public:
    // A request as the client sent it, in the client's byte order.
    using Request = std::vector<std::uint8_t>;

    // Starts recording on `name`, or on $DISPLAY's server when it is empty.
    explicit RequestRecorder(const std::string& name = "");
    ~RequestRecorder();
    RequestRecorder(const RequestRecorder&) = delete;
    RequestRecorder& operator=(const RequestRecorder&) = delete;

    // How many requests the client that made `window` has sent so far.
    std::size_t sentBy(Window window);
    // The requests of the client that made `window`, from the `from`th on.
    std::vector<Request> requestsOf(Window window, std::size_t from = 0);
    // Whether that client's connection has ended.
    bool ended(Window window);

private:
    struct Entry {
        XID client;
        bool died;
        Request request;
    };
    static void intercept(XPointer self, XRecordInterceptData* data);
    std::vector<Entry> entriesOf(Window window);

    ::Display* control_;
    ::Display* data_;
    XRecordContext context_;
    std::mutex mutex_;
    std::vector<Entry> entries_;
    std::thread thread_;
};
