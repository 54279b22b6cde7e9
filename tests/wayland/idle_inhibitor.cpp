// Holds an idle inhibitor for as long as it runs, as a video player does
// while it plays: a small grey window, shown, whose surface inhibits idling.
// It says "inhibiting" on standard error once the window is shown and the
// inhibitor made, so that a test waits for that.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

// Each pixel takes four bytes in XRGB8888, so a row is 256 bytes and the whole 64 by 64 buffer is
// 16384 bytes. That is the size both of the memory file and of the shared memory pool.
constexpr int width = 64, height = 64, stride = width * 4;

// The registry listener fills the pointers during main's first roundtrip. The configure handler
// sets configured, and main dispatches until it is true before it attaches any buffer.
struct Globals {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    zwp_idle_inhibit_manager_v1* inhibitors = nullptr;
    bool configured = false;
};

template <typename T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t version) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

// Binds version 1 of each global main needs, matched by its interface name, and ignores every
// other global. A global advertised twice is bound again, and the later proxy is kept.
void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    auto& globals = *static_cast<Globals*>(data);
    const auto is = [interface](const wl_interface& wanted) { return std::strcmp(interface, wanted.name) == 0; };
    if (is(wl_compositor_interface))
        globals.compositor = bind<wl_compositor>(registry, name, wl_compositor_interface, 1);
    if (is(wl_shm_interface)) globals.shm = bind<wl_shm>(registry, name, wl_shm_interface, 1);
    if (is(xdg_wm_base_interface)) globals.shell = bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, 1);
    if (is(zwp_idle_inhibit_manager_v1_interface))
        globals.inhibitors =
            bind<zwp_idle_inhibit_manager_v1>(registry, name, zwp_idle_inhibit_manager_v1_interface, 1);
}
void globalRemove(void*, wl_registry*, std::uint32_t) {}

// Answering each ping keeps the compositor from treating the client as unresponsive.
void ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
// A surface may be given a buffer only after its first configure is acknowledged; the flag is what
// ends main's wait for that.
void configure(void* data, xdg_surface* surface, std::uint32_t serial) {
    xdg_surface_ack_configure(surface, serial);
    static_cast<Globals*>(data)->configured = true;
}

// A buffer of mid grey in shared memory.
wl_buffer* greyBuffer(wl_shm* shm) {
    // Returns null if the memory file cannot be made, sized or mapped. Every byte is 0x80, so each
    // channel gets the same middle value. The pool is destroyed at once, and by the protocol its
    // memory lives on until the buffer made from it goes.
    const int fd = memfd_create("idle_inhibitor", 0);
    if (fd < 0 || ftruncate(fd, stride * height) != 0) return nullptr;
    void* pixels = mmap(nullptr, stride * height, PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return nullptr;
    std::memset(pixels, 0x80, stride * height);
    munmap(pixels, stride * height);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, stride * height);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

// Puts the reason on standard error with the program's name and yields exit code 1, so each
// failure in main is a single return.
int fail(const char* why) {
    std::fprintf(stderr, "idle_inhibitor: %s\n", why);
    return 1;
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return fail("cannot connect to the Wayland display");
    Globals globals;
    static const wl_registry_listener registryListener{.global = global, .global_remove = globalRemove};
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &globals);
    // One roundtrip delivers every global to the listener, so the checks below see all the binds.
    wl_display_roundtrip(display);
    if (!globals.compositor || !globals.shm || !globals.shell) return fail("the compositor shows no windows");
    if (!globals.inhibitors) return fail("the compositor offers no idle inhibitors");

    static const xdg_wm_base_listener shellListener{.ping = ping};
    xdg_wm_base_add_listener(globals.shell, &shellListener, nullptr);
    wl_surface* surface = wl_compositor_create_surface(globals.compositor);
    xdg_surface* window = xdg_wm_base_get_xdg_surface(globals.shell, surface);
    static const xdg_surface_listener windowListener{.configure = configure};
    xdg_surface_add_listener(window, &windowListener, &globals);
    xdg_toplevel_set_title(xdg_surface_get_toplevel(window), "Idle inhibitor");
    // This first commit carries no buffer; it asks for the initial configure that the loop below
    // waits for.
    wl_surface_commit(surface);
    while (!globals.configured)
        if (wl_display_dispatch(display) == -1) return fail("lost the compositor");

    wl_buffer* buffer = greyBuffer(globals.shm);
    if (buffer == nullptr) return fail("cannot make a buffer");
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_commit(surface);
    // The inhibitor is never destroyed, so it lasts until the connection ends. The roundtrip makes
    // sure the compositor has handled the commit and the inhibitor before "inhibiting" is written.
    zwp_idle_inhibit_manager_v1_create_inhibitor(globals.inhibitors, surface);
    wl_display_roundtrip(display);
    std::fprintf(stderr, "inhibiting\n");
    // Keeps the client alive until dispatching fails, for example when the compositor ends, or
    // until the process is killed.
    while (wl_display_dispatch(display) != -1) {}
    wl_display_disconnect(display);
    return 0;
}
