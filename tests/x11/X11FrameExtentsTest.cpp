// A desktop's manager lists on the root window the requests it answers; the
// backend asks it for the size of a window's frame only where the list says
// it may, and a list longer than any manager's counts as no list.
#include <X11/Xatom.h>

#include <vector>

#include "X11Fixture.h"

namespace {

struct Supported {
    const char* name;
    std::size_t length;  // the frame request comes last
    bool asked;
};

void PrintTo(const Supported& c, std::ostream* out) { *out << c.name; }

class X11FrameExtentsTest : public X11Fixture, public ::testing::WithParamInterface<Supported> {
protected:
    ~X11FrameExtentsTest() override {
        XSelectInput(probe.get(), probe.root(), NoEventMask);
        XDeleteProperty(probe.get(), probe.root(), probe.atom("_NET_SUPPORTING_WM_CHECK"));
        XDeleteProperty(probe.get(), probe.root(), probe.atom("_NET_SUPPORTED"));
        XDestroyWindow(probe.get(), check);
        probe.sync();
    }

    // The probe poses as a manager that answers nothing, only taking the
    // requests sent to the root window.
    void poseAsManager(std::size_t length) {
        std::vector<long> supported(length, static_cast<long>(probe.atom("_NET_WM_NAME")));
        supported.back() = static_cast<long>(probe.atom("_NET_REQUEST_FRAME_EXTENTS"));
        XChangeProperty(probe.get(), probe.root(), probe.atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&check), 1);
        XChangeProperty(probe.get(), probe.root(), probe.atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(supported.data()), static_cast<int>(supported.size()));
        XSelectInput(probe.get(), probe.root(), SubstructureRedirectMask);
        probe.sync();
    }

    bool askedForExtents() {
        probe.sync();
        bool asked = false;
        while (XPending(probe.get()) > 0) {
            XEvent event;
            XNextEvent(probe.get(), &event);
            asked = asked || (event.type == ClientMessage &&
                              event.xclient.message_type == probe.atom("_NET_REQUEST_FRAME_EXTENTS"));
        }
        return asked;
    }

    Window check = XCreateSimpleWindow(probe.get(), probe.root(), 0, 0, 1, 1, 0, 0, 0);
};

TEST_P(X11FrameExtentsTest, AsksTheManagerOnlyWhereItsListOfRequestsSaysSo) {
    const display::WindowId window = show({{50, 50, 200, 100}, display::Frame::Dialog, false, "Box", 0, {}});
    poseAsManager(GetParam().length);
    EXPECT_EQ(screen->frameExtents(window), display::FrameExtents{}) << "nobody answered";
    EXPECT_EQ(askedForExtents(), GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Lists, X11FrameExtentsTest,
                         ::testing::Values(Supported{"AManagersList", 40, true},
                                           Supported{"LongerThanAnyManagersList", 100'000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
