// The entry routine: one copy at a time, the mode from the first argument,
// both forms in the order that makes the mode's own window the main form,
// then the message loop.
#include "app/Vorlanta.h"

#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "winapi/CommandLine.h"

bool SaverMode() {
    if (ParamCount() == 0) return false;
    std::string first = ParamStr(1);
    for (char& c : first)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return first == "/S";
}

void Vorlanta() {
    if (SaverMode()) {
        Application->Title = "Plenwyre Vorlanta Screen Saver";
        Application->CreateForm(ScrnFrm);
        Application->CreateForm(CfgFrm);
    } else {
        Application->CreateForm(CfgFrm);
        Application->CreateForm(ScrnFrm);
    }
    Application->Run();
}
