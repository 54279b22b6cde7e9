// The settings dialog: the speed box, OK, Cancel and Preview. The speed lives
// only in the text of the speed box; the settings file is read when the dialog
// is created and written by OK.
#pragma once

#include "forms/TBitBtn.h"
#include "forms/TForm.h"
#include "forms/TLabel.h"
#include "forms/TSpinEdit.h"

class TCfgFrm : public TForm {
public:
    TLabel* Label3 = nullptr;
    TSpinEdit* spnSpeed = nullptr;
    TBitBtn* btnOK = nullptr;
    TBitBtn* btnCancel = nullptr;
    TBitBtn* btnTest = nullptr;

    explicit TCfgFrm(TComponent* AOwner);

    void FormCreate(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void btnTestClick(TObject* Sender);

private:
    void LoadSettings();
    void SaveSettings();
};

extern TCfgFrm* CfgFrm;
