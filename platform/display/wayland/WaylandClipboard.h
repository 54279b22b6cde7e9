// The clipboard on Wayland: the selection the compositor offers the program,
// read through a pipe, and the text the program offers others, written to
// theirs. Text goes as UTF-8 under the MIME types and as the X names that
// clients bridged from X offer and ask for.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "display/wayland/WaylandConnection.h"

namespace display::wayland {

class WaylandClipboard {
public:
    explicit WaylandClipboard(WaylandConnection& connection);
    ~WaylandClipboard();
    WaylandClipboard(const WaylandClipboard&) = delete;
    WaylandClipboard& operator=(const WaylandClipboard&) = delete;

    // Empty when the clipboard holds no text or its owner did not send it all within a second.
    std::string text();
    // Takes the selection in answer to the input event of this serial.
    void setText(std::string_view utf8, std::uint32_t serial);

    struct Events;  // the data device's, offers' and source's listeners

private:
    struct Offer;

    void introduce(wl_data_offer* offer);
    // The offer just introduced if it is this one, else none.
    std::unique_ptr<Offer> take(wl_data_offer* offer);
    void send(wl_data_source* source, const char* mimeType, int fd);
    void cancelled(wl_data_source* source);

    WaylandConnection& connection_;
    wl_data_device* device_ = nullptr;   // none where the compositor has no clipboard or seat
    std::unique_ptr<Offer> introduced_;  // neither the selection nor dragged yet
    std::unique_ptr<Offer> selection_;
    std::unique_ptr<Offer> dragged_;    // never taken, but held until the drag leaves
    wl_data_source* source_ = nullptr;  // while the program owns the selection
    std::string owned_;
};

}  // namespace display::wayland
