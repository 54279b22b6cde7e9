#include "forms/ComponentClasses.h"

#include "forms/Exception.h"
#include "forms/TBitBtn.h"
#include "forms/TLabel.h"
#include "forms/TSpinEdit.h"
#include "forms/TTimer.h"

TComponent* CreateComponent(const std::string& className, TComponent* owner) {
    if (className == "TTimer") return new TTimer(owner);
    if (className == "TLabel") return new TLabel(owner);
    if (className == "TSpinEdit") return new TSpinEdit(owner);
    if (className == "TBitBtn") return new TBitBtn(owner);
    throw Exception("Class " + className + " not found");
}
