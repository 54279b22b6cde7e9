// The entry routine: one copy at a time, the mode from the first argument (or
// a host saver's window), both forms in the order that makes the mode's own
// window the main form, then the message loop.
#include "app/Vorlanta.h"

#include "app/HostSaver.h"
#include "app/SaverCommand.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "winapi/CommandLine.h"

bool SaverMode() {
    // In a host's window nobody could use the dialog, and hosts start their
    // programs with arguments of their own (--root, -window-id ...).
    if (InsideHostSaver()) return true;
    if (const std::optional<SaverCommand> command = ProgramSaverCommand()) return command->action == SaverAction::Saver;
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
