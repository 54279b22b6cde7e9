// The saver window: a black form that covers the screen, a figure of four
// points joined by six lines that bounces about and slowly changes colour,
// and the watch on user input that ends it.
#pragma once

#include <cstdint>

#include "forms/TForm.h"
#include "forms/TTimer.h"
#include "winapi/Types.h"

class TScrnFrm : public TForm {
public:
    TTimer* tmrTick = nullptr;

    explicit TScrnFrm(TComponent* AOwner);

    void tmrTickTimer(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormActivate(TObject* Sender);
    void startup(TObject* Sender);
    void AppMessage(MSG& Msg, bool& Handled);
};

extern TScrnFrm* ScrnFrm;

// The figure, set up once by startup and kept across every hide and show.
namespace Scrn {
extern std::int16_t Points[8];  // X0, Y0, X1, Y1, X2, Y2, X3, Y3: where the corners were last drawn
extern std::int16_t Steps[8];   // DX0, DY0, ...: added to each coordinate per tick
extern std::int32_t LineColor;  // the colour counter: 0x00BBGGRR
extern std::int16_t AreaWidth;
extern std::int16_t AreaHeight;
extern POINT StartCursor;  // where the cursor stood when the window was last shown
// False while no position was known at show (Wayland, until the pointer
// enters the window): the first mouse move then gives StartCursor.
extern bool StartCursorKnown;
}  // namespace Scrn
