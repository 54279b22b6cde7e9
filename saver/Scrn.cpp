#include "saver/Scrn.h"

#include <cstdlib>
#include <string_view>

#include "forms/Random.h"
#include "forms/TApplication.h"
#include "settings/Cfg.h"
#include "winapi/Cursor.h"
#include "winapi/Messages.h"

extern const unsigned char ScrnFrmLayout[];
extern const std::size_t ScrnFrmLayout_size;

TScrnFrm* ScrnFrm = nullptr;

namespace Scrn {
std::int16_t Points[8];
std::int16_t Steps[8];
std::int32_t LineColor;
std::int16_t AreaWidth;
std::int16_t AreaHeight;
POINT StartCursor;
bool StartCursorKnown;
}  // namespace Scrn

using namespace Scrn;

TScrnFrm::TScrnFrm(TComponent* AOwner) : TForm(AOwner) {
    PublishField("tmrTick", tmrTick);
    PublishMethod<&TScrnFrm::tmrTickTimer>("tmrTickTimer", this);
    PublishMethod<&TScrnFrm::FormShow>("FormShow", this);
    PublishMethod<&TScrnFrm::FormHide>("FormHide", this);
    PublishMethod<&TScrnFrm::FormActivate>("FormActivate", this);
    PublishMethod<&TScrnFrm::startup>("startup", this);
    LoadLayout(std::string_view(reinterpret_cast<const char*>(ScrnFrmLayout), ScrnFrmLayout_size));
}

// Seeds the figure inside the designed client area: the window has not been
// shown or maximised yet.
void TScrnFrm::startup(TObject*) {
    Randomize();
    AreaWidth = static_cast<std::int16_t>(ClientWidth());
    AreaHeight = static_cast<std::int16_t>(ClientHeight());
    for (std::int16_t& step : Steps) {
        do step = static_cast<std::int16_t>(Random(20) - 10);
        while (step == 0);
    }
    for (int i = 0; i < 8; i += 2) {
        Points[i] = static_cast<std::int16_t>(Random(AreaWidth));
        Points[i + 1] = static_cast<std::int16_t>(Random(AreaHeight));
    }
    LineColor = 16200000;
}

void TScrnFrm::FormShow(TObject*) {
    StartCursorKnown = GetCursorPos(StartCursor) != FALSE;
    const std::int32_t speed = CfgFrm->spnSpeed->Value();
    tmrTick->SetInterval(static_cast<UINT>(901 - 90 * speed));
    tmrTick->SetEnabled(true);
    Application->OnMessage = TMessageEvent::bind<&TScrnFrm::AppMessage>(this);
    ShowCursor(FALSE);
}

void TScrnFrm::FormHide(TObject*) {
    Application->OnMessage = TMessageEvent();
    tmrTick->SetEnabled(false);
    ShowCursor(TRUE);
}

void TScrnFrm::FormActivate(TObject*) { SetWindowState(wsMaximized); }

void TScrnFrm::tmrTickTimer(TObject*) {
    auto DrawLine = [this](std::int16_t FromX, std::int16_t FromY, std::int16_t ToX, std::int16_t ToY, TColor Color) {
        Canvas()->Pen.Color = Color;
        Canvas()->MoveTo(FromX, FromY);
        Canvas()->LineTo(ToX, ToY);
    };
    auto DrawFigure = [&](TColor Color) {
        DrawLine(Points[0], Points[1], Points[2], Points[3], Color);  // P0-P1
        DrawLine(Points[0], Points[1], Points[4], Points[5], Color);  // P0-P2
        DrawLine(Points[0], Points[1], Points[6], Points[7], Color);  // P0-P3
        DrawLine(Points[2], Points[3], Points[4], Points[5], Color);  // P1-P2
        DrawLine(Points[2], Points[3], Points[6], Points[7], Color);  // P1-P3
        DrawLine(Points[4], Points[5], Points[6], Points[7], Color);  // P2-P3
    };

    const std::int16_t OldWidth = AreaWidth, OldHeight = AreaHeight;
    AreaWidth = static_cast<std::int16_t>(ClientWidth());
    AreaHeight = static_cast<std::int16_t>(ClientHeight());
    DrawFigure(clBlack);
    // A window that shrank can leave corners further outside than one step
    // brings back, where turning back every tick would hold them for good:
    // they start again from its new edge.
    for (int i = 0; i < 8; ++i) {
        const int extent = i % 2 == 0 ? AreaWidth : AreaHeight;
        const int oldExtent = i % 2 == 0 ? OldWidth : OldHeight;
        if (extent < oldExtent && Points[i] > extent - 1) Points[i] = static_cast<std::int16_t>(extent - 1);
    }
    for (int i = 0; i < 8; ++i) Points[i] = static_cast<std::int16_t>(Points[i] + Steps[i]);
    // A corner that has left the area turns back but is drawn where it went.
    for (int i = 0; i < 8; ++i) {
        const int extent = i % 2 == 0 ? AreaWidth : AreaHeight;
        if (Points[i] < 1 || Points[i] > extent - 1) Steps[i] = static_cast<std::int16_t>(-Steps[i]);
    }
    if (LineColor > 16300000) LineColor = 0;
    LineColor += 3;
    DrawFigure(LineColor);
}

// The watch: the first sign of a user ends the saver. The message goes on to
// the usual translation and dispatch all the same.
void TScrnFrm::AppMessage(MSG& Msg, bool&) {
    switch (Msg.message) {
        case WM_MOUSEMOVE:
            if (!StartCursorKnown) {
                StartCursor.x = static_cast<std::int16_t>(LOWORD(Msg.lParam));
                StartCursor.y = static_cast<std::int16_t>(HIWORD(Msg.lParam));
                StartCursorKnown = true;
                break;
            }
            if (std::abs(static_cast<std::int32_t>(LOWORD(Msg.lParam)) - StartCursor.x) > 5) {
                Close();
                return;
            }
            if (std::abs(static_cast<std::int32_t>(HIWORD(Msg.lParam)) - StartCursor.y) > 5) Close();
            break;
        case WM_KEYDOWN:
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE: Close(); break;
        default: break;
    }
}
