#include "display/wayland/WaylandClipboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "display/Clock.h"
#include "display/Latin1.h"
#include "display/wayland/ClipboardPipe.h"
#include "display/wayland/WaylandTunables.h"

namespace display::wayland {

namespace {

enum class Encoding { Utf8, Latin1, Utf8OrLatin1 };

struct Form {
    const char* mimeType;
    Encoding encoding;
};

// Best first. Plain text of no charset is what older clients send, in UTF-8
// or their locale's Latin-1; the X names are the targets of clients bridged
// from X, among which only STRING is Latin-1 for certain. The program sends
// UTF-8 under every name but STRING.
constexpr Form forms[] = {
    {"text/plain;charset=utf-8", Encoding::Utf8},
    {"UTF8_STRING", Encoding::Utf8},
    {"text/plain", Encoding::Utf8OrLatin1},
    {"STRING", Encoding::Latin1},
    {"TEXT", Encoding::Utf8OrLatin1},
};

std::string decoded(const std::string& bytes, Encoding encoding) {
    switch (encoding) {
        case Encoding::Latin1: return latin1ToUtf8(bytes);
        case Encoding::Utf8OrLatin1: return utf8OrLatin1ToUtf8(bytes);
        case Encoding::Utf8: break;
    }
    return bytes;
}

}  // namespace

struct WaylandClipboard::Offer {
    explicit Offer(wl_data_offer* offer);
    ~Offer() { wl_data_offer_destroy(proxy); }
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;

    const Form* bestForm() const {
        for (const Form& form : forms)
            if (std::find(mimeTypes.begin(), mimeTypes.end(), form.mimeType) != mimeTypes.end()) return &form;
        return nullptr;
    }

    wl_data_offer* proxy;
    std::vector<std::string> mimeTypes;
};

struct WaylandClipboard::Events {
    static WaylandClipboard* self(void* data) { return static_cast<WaylandClipboard*>(data); }

    static void dataOffer(void* data, wl_data_device*, wl_data_offer* offer) { self(data)->introduce(offer); }
    static void enter(void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                      wl_data_offer* offer) {
        self(data)->dragged_ = self(data)->take(offer);
    }
    static void leave(void* data, wl_data_device*) { self(data)->dragged_.reset(); }
    static void motion(void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void drop(void*, wl_data_device*) {}
    // An old selection's offer is destroyed as the new one comes.
    static void selection(void* data, wl_data_device*, wl_data_offer* offer) {
        self(data)->selection_ = self(data)->take(offer);
    }

    static void offer(void* data, wl_data_offer*, const char* mimeType) {
        static_cast<Offer*>(data)->mimeTypes.emplace_back(mimeType);
    }
    static void sourceActions(void*, wl_data_offer*, std::uint32_t) {}
    static void action(void*, wl_data_offer*, std::uint32_t) {}

    static void target(void*, wl_data_source*, const char*) {}
    static void send(void* data, wl_data_source* source, const char* mimeType, std::int32_t fd) {
        self(data)->send(source, mimeType, fd);
    }
    static void cancelled(void* data, wl_data_source* source) { self(data)->cancelled(source); }
    static void dndDropPerformed(void*, wl_data_source*) {}
    static void dndFinished(void*, wl_data_source*) {}
    static void sourceAction(void*, wl_data_source*, std::uint32_t) {}
};

namespace {
const wl_data_device_listener deviceListener{.data_offer = WaylandClipboard::Events::dataOffer,
                                             .enter = WaylandClipboard::Events::enter,
                                             .leave = WaylandClipboard::Events::leave,
                                             .motion = WaylandClipboard::Events::motion,
                                             .drop = WaylandClipboard::Events::drop,
                                             .selection = WaylandClipboard::Events::selection};
const wl_data_offer_listener offerListener{.offer = WaylandClipboard::Events::offer,
                                           .source_actions = WaylandClipboard::Events::sourceActions,
                                           .action = WaylandClipboard::Events::action};
const wl_data_source_listener sourceListener{.target = WaylandClipboard::Events::target,
                                             .send = WaylandClipboard::Events::send,
                                             .cancelled = WaylandClipboard::Events::cancelled,
                                             .dnd_drop_performed = WaylandClipboard::Events::dndDropPerformed,
                                             .dnd_finished = WaylandClipboard::Events::dndFinished,
                                             .action = WaylandClipboard::Events::sourceAction};
}  // namespace

WaylandClipboard::Offer::Offer(wl_data_offer* offer) : proxy(offer) {
    wl_data_offer_add_listener(proxy, &offerListener, this);
}

WaylandClipboard::WaylandClipboard(WaylandConnection& connection) : connection_(connection) {
    wl_data_device_manager* manager = connection.dataDeviceManager();
    wl_seat* seat = connection.seat();
    if (manager == nullptr || seat == nullptr) return;
    device_ = wl_data_device_manager_get_data_device(manager, seat);
    wl_data_device_add_listener(device_, &deviceListener, this);
}

WaylandClipboard::~WaylandClipboard() {
    introduced_.reset();
    selection_.reset();
    dragged_.reset();
    if (source_) wl_data_source_destroy(source_);
    if (device_ == nullptr) return;
    if (wl_data_device_get_version(device_) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION) wl_data_device_release(device_);
    else wl_data_device_destroy(device_);
}

// An offer's MIME types follow it at once, before it becomes the selection or
// enters as a drag; one introduced and neither is given up.
void WaylandClipboard::introduce(wl_data_offer* offer) { introduced_ = std::make_unique<Offer>(offer); }

std::unique_ptr<WaylandClipboard::Offer> WaylandClipboard::take(wl_data_offer* offer) {
    if (offer == nullptr || !introduced_ || introduced_->proxy != offer) return nullptr;
    return std::move(introduced_);
}

// The round trip brings the latest selection and tells whether it is still
// ours. What we own is answered from memory: the compositor would ask this
// very thread to write the pipe it waits on. Events that come during the
// transfer are handled as ever.
std::string WaylandClipboard::text() {
    if (device_ == nullptr) return {};
    connection_.roundtrip();
    if (source_) return owned_;
    const Form* form = selection_ ? selection_->bestForm() : nullptr;
    int fds[2];
    if (form == nullptr || pipe2(fds, O_CLOEXEC) != 0) return {};
    // Only our end waits without blocking: the writer shares the other.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    wl_data_offer_receive(selection_->proxy, form->mimeType, fds[1]);
    close(fds[1]);  // sent as a copy: the writer's close alone must end the text
    const std::optional<std::string> bytes =
        readPipe(fds[0], tunables::clipboardLimitBytes, monotonicNanos() + tunables::clipboardTimeoutNanos,
                 [&](std::int64_t deadline) { return connection_.dispatch(deadline, fds[0]); });
    close(fds[0]);
    return bytes ? decoded(*bytes, form->encoding) : std::string();
}

// STRING is offered only where Latin-1 carries every character.
void WaylandClipboard::setText(std::string_view utf8, std::uint32_t serial) {
    if (device_ == nullptr) return;
    owned_ = utf8;
    wl_data_source* source = wl_data_device_manager_create_data_source(connection_.dataDeviceManager());
    wl_data_source_add_listener(source, &sourceListener, this);
    const bool latin1 = utf8ToLatin1(owned_).has_value();
    for (const Form& form : forms)
        if (form.encoding != Encoding::Latin1 || latin1) wl_data_source_offer(source, form.mimeType);
    wl_data_device_set_selection(device_, source, serial);
    if (source_) wl_data_source_destroy(source_);
    source_ = source;
    connection_.flush();
}

void WaylandClipboard::send(wl_data_source* source, const char* mimeType, int fd) {
    const auto form = std::find_if(std::begin(forms), std::end(forms),
                                   [&](const Form& f) { return std::string_view(f.mimeType) == mimeType; });
    if (source == source_ && form != std::end(forms)) {
        const std::string bytes = form->encoding == Encoding::Latin1 ? utf8ToLatin1(owned_).value_or("") : owned_;
        writePipe(fd, bytes, monotonicNanos() + tunables::clipboardTimeoutNanos);
    }
    close(fd);
}

// Another client took the selection, or the compositor refused it to us. A
// source replaced earlier was destroyed then and hears nothing more.
void WaylandClipboard::cancelled(wl_data_source* source) {
    if (source != source_) return;
    wl_data_source_destroy(source_);
    source_ = nullptr;
    owned_.clear();
}

}  // namespace display::wayland
