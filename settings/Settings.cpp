// The dialog's settings store: the speed in Vorlanta.INI, section Config, key Speed.
#include "forms/TIniFile.h"
#include "settings/Cfg.h"

void TCfgFrm::LoadSettings() {
    TIniFile IniFile("Vorlanta.INI");
    spnSpeed->SetValue(IniFile.ReadInteger("Config", "Speed", 10));
}

void TCfgFrm::SaveSettings() {
    TIniFile IniFile("Vorlanta.INI");
    IniFile.WriteInteger("Config", "Speed", spnSpeed->Value());
}
