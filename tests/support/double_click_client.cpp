// A dialog of the form library on the backend the first argument names
// ("x11" or "wayland"), whose application hook prints each mouse button
// message it takes, one a line (see DoubleClicks.h), so that a test can click
// it and compare what the loop made of the clicks with a table.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "display/x11/X11Display.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"
#include "winapi/Messages.h"
#ifdef VORLANTA_HAS_WAYLAND
#include "display/wayland/WaylandDisplay.h"
#endif

namespace {

constexpr char layout[] = R"(object Clicks: TClicks
  BorderStyle = bsDialog
  Caption = 'Clicks'
  ClientWidth = 200
  ClientHeight = 100
  Position = poScreenCenter
end)";

class TClickForm : public TForm {
public:
    explicit TClickForm(TComponent* owner) : TForm(owner) { LoadLayout(layout); }
};

const char* buttonMessageName(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
        case WM_LBUTTONUP: return "WM_LBUTTONUP";
        case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
        case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
        case WM_RBUTTONUP: return "WM_RBUTTONUP";
        case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
        case WM_MBUTTONDOWN: return "WM_MBUTTONDOWN";
        case WM_MBUTTONUP: return "WM_MBUTTONUP";
        case WM_MBUTTONDBLCLK: return "WM_MBUTTONDBLCLK";
        default: return nullptr;
    }
}

// The time printed is the display's clock as the hook takes the message,
// which is no earlier than when the loop timed the press.
struct ButtonPrinter {
    void OnMessage(MSG& msg, bool&) {
        const char* name = buttonMessageName(msg.message);
        if (name == nullptr) return;
        const auto lParam = static_cast<DWORD>(msg.lParam);
        std::printf("%s %d %d %llu\n", name, static_cast<std::int16_t>(LOWORD(lParam)),
                    static_cast<std::int16_t>(HIWORD(lParam)),
                    static_cast<unsigned long long>(display::screen().monotonicMicros()));
        std::fflush(stdout);
    }
};

std::unique_ptr<display::Display> open(std::string_view backend) {
    const display::ProgramIdentity identity{"double_click_client", "Double_click_client", "double_click_client"};
#ifdef VORLANTA_HAS_WAYLAND
    if (backend == "wayland") return display::openWaylandDisplay(identity);
#endif
    if (backend == "x11") return display::openX11Display(identity, "");
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<display::Display> screen = open(argc > 1 ? argv[1] : "");
    if (!screen) {
        std::fprintf(stderr, "usage: double_click_client x11|wayland (of the backends built)\n");
        return 2;
    }
    display::setScreen(std::move(screen));
    {
        TApplication application(argv[0]);
        ButtonPrinter printer;
        application.OnMessage = TMessageEvent::bind<&ButtonPrinter::OnMessage>(&printer);
        TClickForm* form = nullptr;
        application.CreateForm(form);
        application.Run();
    }
    display::setScreen(nullptr);
    return 0;
}
