/*
 * Builds the settings dialog from its bundled layout, binding controls and handlers by name. OK
 * saves and then closes, Cancel only closes, and Preview shows the saver form.
 */
#include "settings/Cfg.h"

#include <string_view>

#include "saver/Scrn.h"

extern const unsigned char CfgFrmLayout[];
extern const std::size_t CfgFrmLayout_size;

TCfgFrm* CfgFrm = nullptr;

TCfgFrm::TCfgFrm(TComponent* AOwner) : TForm(AOwner) {
    PublishField("Label3", Label3);
    PublishField("spnSpeed", spnSpeed);
    PublishField("btnOK", btnOK);
    PublishField("btnCancel", btnCancel);
    PublishField("btnTest", btnTest);
    PublishMethod<&TCfgFrm::FormCreate>("FormCreate", this);
    PublishMethod<&TCfgFrm::btnOKClick>("btnOKClick", this);
    PublishMethod<&TCfgFrm::btnCancelClick>("btnCancelClick", this);
    PublishMethod<&TCfgFrm::btnTestClick>("btnTestClick", this);
    LoadLayout(std::string_view(reinterpret_cast<const char*>(CfgFrmLayout), CfgFrmLayout_size));
}

void TCfgFrm::FormCreate(TObject*) { LoadSettings(); }

// A failed save ends the handler here, so the dialog stays open.
void TCfgFrm::btnOKClick(TObject*) {
    SaveSettings();
    Close();
}

void TCfgFrm::btnCancelClick(TObject*) { Close(); }

// The saver reads spnSpeed when it is shown, so Preview runs at the unsaved speed: 10 gives a 1 ms
// tick (901 - 90 * 10).
void TCfgFrm::btnTestClick(TObject*) { ScrnFrm->Show(); }
