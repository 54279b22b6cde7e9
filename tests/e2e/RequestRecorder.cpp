#include "RequestRecorder.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Each client's resource ids lie in a block of its own above its base.
constexpr XID clientIdBits = 0x1FFFFF;

bool madeBy(XID client, Window window) { return window >= client && window - client <= clientIdBits; }

::Display* open(const std::string& name) {
    ::Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display) throw std::runtime_error("cannot open display for recording");
    return display;
}

}  // namespace

// Requests 1 to 127 are the core protocol's; the end of a connection is
// recorded too. The recording runs on a connection of its own, in a thread.
RequestRecorder::RequestRecorder(const std::string& name) : control_(open(name)), data_(open(name)) {
    XRecordRange* range = XRecordAllocRange();
    range->core_requests.first = 1;
    range->core_requests.last = 127;
    range->client_died = True;
    XRecordClientSpec clients = XRecordAllClients;
    context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
    XFree(range);
    XSync(control_, False);
    if (!context_) throw std::runtime_error("the server does not record");
    thread_ =
        std::thread([this] { XRecordEnableContext(data_, context_, intercept, reinterpret_cast<XPointer>(this)); });
}

RequestRecorder::~RequestRecorder() {
    XRecordDisableContext(control_, context_);
    XSync(control_, False);
    thread_.join();
    XRecordFreeContext(control_, context_);
    XCloseDisplay(data_);
    XCloseDisplay(control_);
}

void RequestRecorder::intercept(XPointer self, XRecordInterceptData* data) {
    auto& recorder = *reinterpret_cast<RequestRecorder*>(self);
    if (data->category == XRecordFromClient || data->category == XRecordClientDied) {
        const auto* bytes = static_cast<const std::uint8_t*>(data->data);
        const bool died = data->category == XRecordClientDied;
        std::lock_guard lock(recorder.mutex_);
        recorder.entries_.push_back(
            Entry{data->id_base, died, died ? Request{} : Request(bytes, bytes + data->data_len * 4)});
    }
    XRecordFreeData(data);
}

// The server holds recorded data back until something makes it flush its
// clients' output, as a round trip of another client's does.
std::vector<RequestRecorder::Entry> RequestRecorder::entriesOf(Window window) {
    XSync(control_, False);
    std::lock_guard lock(mutex_);
    std::vector<Entry> found;
    for (const Entry& entry : entries_) {
        if (madeBy(entry.client, window)) found.push_back(entry);
    }
    return found;
}

std::size_t RequestRecorder::sentBy(Window window) { return requestsOf(window).size(); }

std::vector<RequestRecorder::Request> RequestRecorder::requestsOf(Window window, std::size_t from) {
    std::vector<Request> requests;
    for (const Entry& entry : entriesOf(window)) {
        if (!entry.died) requests.push_back(entry.request);
    }
    requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(std::min(from, requests.size())));
    return requests;
}

bool RequestRecorder::ended(Window window) {
    for (const Entry& entry : entriesOf(window)) {
        if (entry.died) return true;
    }
    return false;
}
