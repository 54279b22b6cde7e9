// A picture on a form.
#pragma once

#include "display/Display.h"
#include "forms/TControl.h"

class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);

    display::Image Picture;
    // Leaves out the pixels of the picture's bottom-left colour, as glyphs do.
    bool Transparent = false;

    void Paint(TCanvas& canvas) override;
    void ChangeScale(TScaleRatio scale) override;
};
