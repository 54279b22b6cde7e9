/*
 * Keeps the program's windows by id, each with its spec and, while shown, a main surface. A cover
 * on a layer shell also gets one overlay surface for each further output. show creates the
 * surfaces and waits for a roundtrip, and hide drops them. The painter draws on surface(), the
 * seat asks locate() which window and offset a wl_surface stands for, and pressFrame hands frame
 * presses to the decoration. Surface callbacks turn resizes into Repaint events and closes into
 * CloseRequest events through emit_.
 */
#include "display/wayland/WaylandWindows.h"

#include <algorithm>

#include "display/Clock.h"

namespace display::wayland {

WaylandWindows::WaylandWindows(WaylandConnection& connection, std::function<void(const Event&)> emit,
                               TitleWriter paintTitle)
    : connection_(connection), emit_(std::move(emit)), paintTitle_(std::move(paintTitle)) {}

WaylandWindows::Window* WaylandWindows::find(WindowId window) {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

const WaylandWindows::Window* WaylandWindows::find(WindowId window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

WindowId WaylandWindows::create(const WindowSpec& spec) {
    // Ids only grow and are never handed out again, even after destroy.
    const WindowId id = nextId_++;
    // operator[] makes the entry; the window stays unshown until show.
    windows_[id].spec = spec;
    return id;
}

void WaylandWindows::destroy(WindowId window) {
    // Hiding first destroys the surfaces and flushes before the entry goes.
    hide(window);
    windows_.erase(window);
}

// The compositor's first configure is waited for, so that the window has its
// size when show returns, as a maximised window on X has.
void WaylandWindows::show(WindowId id) {
    Window* window = find(id);
    // An unknown or already shown window is left as it is, so a second show makes no second
    // roundtrip.
    if (window == nullptr || window->shown) return;
    window->shown = true;
    createSurfaces(id, *window);
    // Returns once the compositor has answered, by which time the first configure has sized the
    // main surface.
    connection_.roundtrip();
}

void WaylandWindows::hide(WindowId id) {
    Window* window = find(id);
    if (window == nullptr || !window->shown) return;
    window->shown = false;
    window->main.reset();
    window->others.clear();
    // Sends the surfaces' destruction at once, without waiting for the next flush.
    connection_.flush();
}

// Where a window sits is the compositor's business; only its size is ours.
void WaylandWindows::move(WindowId id, Rect bounds) {
    Window* window = find(id);
    if (window == nullptr) return;
    // The bounds take effect only for surfaces made later, and as the x and y that bounds()
    // reports.
    window->spec.bounds = bounds;
}

Rect WaylandWindows::bounds(WindowId id) const {
    const Window* window = find(id);
    if (window == nullptr) return Rect{};
    if (window->main && window->main->configured()) {
        const Size size = window->main->size();
        // A cover reports its origin as 0,0. For example, spec bounds (100, 50, 800, 600)
        // configured to 1600×1200 give {100, 50, 1600, 1200}.
        return Rect{window->cover() ? 0 : window->spec.bounds.x, window->cover() ? 0 : window->spec.bounds.y,
                    size.width, size.height};
    }
    // Before the first configure, the spec's bounds stand as they are.
    return window->spec.bounds;
}

WaylandSurface* WaylandWindows::surface(WindowId id) {
    Window* window = find(id);
    // Null until configured, so drawing before the first configure is dropped.
    return window && window->main && window->main->configured() ? window->main.get() : nullptr;
}

void WaylandWindows::present() {
    for (auto& [id, window] : windows_) {
        if (window.main) window.main->present();
        for (auto& other : window.others) other->present();
    }
}

std::optional<std::uint64_t> WaylandWindows::nextFrame() const {
    std::optional<std::uint64_t> earliest;
    const std::uint64_t now = monotonicMicros();
    const auto consider = [&](const std::unique_ptr<WaylandSurface>& surface) {
        const std::optional<std::uint64_t> at = surface ? surface->nextFrame() : std::nullopt;
        // Deadlines already passed are skipped, so the result is never in the past. For example,
        // deadlines now−10 and now+40,000 give now+40,000.
        if (at && *at > now && (!earliest || *at < *earliest)) earliest = at;
    };
    for (const auto& [id, window] : windows_) {
        consider(window.main);
        for (const auto& other : window.others) consider(other);
    }
    return earliest;
}

std::unique_ptr<WaylandSurface> WaylandWindows::makeSurface(WindowId id, const Window& window,
                                                            WaylandSurface::Role role, wl_output* output,
                                                            bool showsWindow) {
    const Window* owner = find(window.spec.owner);
    // A window with no caption takes the program's title_.
    const std::string title = window.spec.caption.empty() ? title_ : window.spec.caption;
    // A buffer is a whole number of points wide and high: a window whose
    // pixels are not shows its background in the last row or column.
    const int scale = role == WaylandSurface::Role::Toplevel ? toplevelScale() : 1;
    // Rounds up to a multiple of the scale: at scale 2, 801 becomes (801 + 1) / 2 × 2 = 802. At
    // scale 1 nothing changes.
    const auto wholePoints = [scale](int pixels) { return (pixels + scale - 1) / scale * scale; };
    WaylandSurface::Spec spec{
        .role = role,
        .output = output,
        .size = Size{wholePoints(window.spec.bounds.width), wholePoints(window.spec.bounds.height)},
        .scale = scale,
        .title = title,
        .background = showsWindow ? window.spec.background : Color{0},
        .framed = role == WaylandSurface::Role::Toplevel && window.spec.frame == Frame::Dialog,
        .paintTitle = paintTitle_ ? [this, title](PixelRows rows, Rect area, Color color,
                                                  int scale) { paintTitle_(rows, area, title, color, scale); }
                                  : TitlePainter{},
        .parent = owner && owner->main ? owner->main->toplevel() : nullptr};
    auto surface = std::make_unique<WaylandSurface>(connection_, spec);
    if (showsWindow) {
        // Only the surface that shows the window asks for repaints.
        surface->onResized = [this, id] {
            Event repaint;
            repaint.type = Event::Type::Repaint;
            repaint.window = id;
            emit_(repaint);
        };
    }
    surface->onClosed = [this, id, showsWindow] {
        // The window is looked up again when the close arrives. Covers never get a CloseRequest,
        // nor do surfaces on further outputs.
        if (showsWindow && find(id) && !find(id)->cover()) {
            Event close;
            close.type = Event::Type::CloseRequest;
            close.window = id;
            emit_(close);
        }
    };
    return surface;
}

void WaylandWindows::createSurfaces(WindowId id, Window& window) {
    // A normal window gets a toplevel. A cover gets one fullscreen surface without a layer shell,
    // and overlays that follow the outputs with one.
    if (!window.cover()) {
        window.main = makeSurface(id, window, WaylandSurface::Role::Toplevel, nullptr, true);
    } else if (connection_.layerShell() == nullptr) {
        window.main = makeSurface(id, window, WaylandSurface::Role::Fullscreen, nullptr, true);
    } else {
        followOutputs(id, window);
    }
}

// A cover has a surface on every output, the window's on the first one.
void WaylandWindows::followOutputs(WindowId id, Window& window) {
    const std::vector<Output>& outputs = connection_.outputs();
    // With no outputs, first is nullptr and the main overlay names no output.
    wl_output* first = outputs.empty() ? nullptr : outputs.front().output;
    // The main overlay is remade only when the first output has changed, so an unchanged cover
    // keeps its surface and size.
    if (!window.main || window.main->output() != first) {
        window.main = makeSurface(id, window, WaylandSurface::Role::Overlay, first, true);
    }
    // Drops others that now sit on the first output, which the main surface covers, and those
    // whose output has gone.
    std::erase_if(window.others, [&](const std::unique_ptr<WaylandSurface>& s) {
        return s->output() == first || connection_.outputOf(s->output()) == nullptr;
    });
    // Starts at 1 because index 0 is the main surface's output; only outputs not yet covered get a
    // surface.
    for (std::size_t i = 1; i < outputs.size(); ++i) {
        const bool covered = std::any_of(window.others.begin(), window.others.end(),
                                         [&](const auto& s) { return s->output() == outputs[i].output; });
        if (!covered)
            window.others.push_back(makeSurface(id, window, WaylandSurface::Role::Overlay, outputs[i].output, false));
    }
}

void WaylandWindows::outputsChanged() {
    // Without a layer shell a cover is one fullscreen surface, with no outputs to follow.
    if (connection_.layerShell() == nullptr) return;
    for (auto& [id, window] : windows_)
        if (window.shown && window.cover()) followOutputs(id, window);
}

// The compositor tells a surface its output only once shown; a toplevel is
// drawn for the largest scale of any output, which the compositor shrinks
// for a smaller one rather than blowing up pixels for a larger one.
int WaylandWindows::toplevelScale() const {
    // For example, outputs of scale 1 and 2 give 2; with no outputs the scale is 1.
    int scale = 1;
    for (const Output& o : connection_.outputs()) scale = std::max(scale, o.scale);
    return scale;
}

FrameExtents WaylandWindows::frameExtents(WindowId id) const {
    const Window* window = find(id);
    // Only Dialog frames have extents; the others get zero.
    if (window == nullptr || window->spec.frame != Frame::Dialog) return FrameExtents{};
    if (window->main && window->main->decoration()) return window->main->decoration()->extents();
    // Before a decoration exists, zero is returned when there is a decoration manager, and
    // classicFrameExtents() otherwise.
    return connection_.decorationManager() ? FrameExtents{} : classicFrameExtents();
}

void WaylandWindows::pressFrame(WindowId id, Point at, std::uint32_t serial) {
    Window* window = find(id);
    if (window == nullptr || !window->main || window->main->decoration() == nullptr) return;
    // A press for which the decoration answers true becomes a CloseRequest.
    if (window->main->decoration()->press(at, serial)) {
        Event close;
        close.type = Event::Type::CloseRequest;
        close.window = id;
        emit_(close);
    }
}

// Checks, for each window, its main surface, then its frame surface, then its surfaces on other
// outputs, and returns the first match.
std::optional<InputTarget> WaylandWindows::locate(wl_surface* surface) const {
    for (const auto& [id, window] : windows_) {
        if (window.main && window.main->get() == surface)
            return InputTarget{.window = id,
                               .offset = Point{},
                               .scale = window.main->scale(),
                               .cover = window.cover(),
                               .fullscreenCover = window.main->role() == SurfaceRole::Fullscreen};
        const WaylandDecoration* decoration = window.main ? window.main->decoration() : nullptr;
        if (decoration && decoration->frameSurface() == surface)
            return InputTarget{.window = id, .offset = Point{}, .frame = true};
        for (const auto& other : window.others) {
            if (other->get() != surface) continue;
            // The other outputs lie where the compositor put them beside the first.
            const Output* mine = connection_.outputOf(other->output());
            const Output* origin = window.main ? connection_.outputOf(window.main->output()) : nullptr;
            Point offset;
            if (mine && origin)
                offset = Point{mine->position.x - origin->position.x, mine->position.y - origin->position.y};
            return InputTarget{.window = id, .offset = offset, .cover = true};
        }
    }
    // A surface that is not ours gives no target, so the pointer ignores it.
    return std::nullopt;
}

}  // namespace display::wayland
