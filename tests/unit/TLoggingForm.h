// Test forms that write down their events and destruction as "Name.Event",
// and their window messages in the recording windows' log, so that tests can
// compare what happened, and in which order, with a table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "MessageRecorder.h"
#include "forms/Exception.h"
#include "forms/TForm.h"

inline std::vector<std::string>& FormEvents() {
    static std::vector<std::string> events;
    return events;
}

class TLoggingForm;

// Called inside every handler, for a test that looks at the moment of an event.
inline std::function<void(TLoggingForm&, std::string_view)>& FormEventObserver() {
    static std::function<void(TLoggingForm&, std::string_view)> observer;
    return observer;
}

class TLoggingForm : public TForm {
public:
    explicit TLoggingForm(TComponent* owner) : TForm(owner) {
        PublishMethod<&TLoggingForm::FormCreate>("FormCreate", this);
        PublishMethod<&TLoggingForm::FormShow>("FormShow", this);
        PublishMethod<&TLoggingForm::FormHide>("FormHide", this);
        PublishMethod<&TLoggingForm::FormActivate>("FormActivate", this);
        PublishMethod<&TLoggingForm::FormFail>("FormFail", this);
    }
    ~TLoggingForm() override { FormEvents().push_back(Name + ".Destroy"); }

    void FormCreate(TObject*) { Log("OnCreate"); }
    void FormShow(TObject*) { Log("OnShow"); }
    void FormHide(TObject*) { Log("OnHide"); }
    void FormActivate(TObject*) { Log("OnActivate"); }
    void FormFail(TObject*) { throw Exception(Name + " failed"); }

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        RecordingWndProc(Handle(), message, wParam, lParam);
        return TForm::WndProc(message, wParam, lParam);
    }

private:
    void Log(std::string_view event) {
        FormEvents().push_back(Name + "." + std::string(event));
        if (FormEventObserver()) FormEventObserver()(*this, event);
    }
};

// A logging form built from the layout text it is named with.
template <const char* Layout>
class TTestForm : public TLoggingForm {
public:
    explicit TTestForm(TComponent* owner) : TLoggingForm(owner) { LoadLayout(Layout); }
};
