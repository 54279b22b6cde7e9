#include "forms/TApplication.h"

#include <unistd.h>

#include <algorithm>
#include <new>

#include "display/Display.h"
#include "forms/SysUtils.h"
#include "forms/TForm.h"
#include "forms/TMessageForm.h"
#include "winapi/MessageBox.h"
#include "winapi/MessageQueue.h"
#include "winapi/Messages.h"
#include "winapi/PathName.h"
#include "winapi/ProgramName.h"

TApplication* Application = nullptr;

namespace {

std::string defaultTitle(std::string_view exePath) {
    const std::string_view file = FileNamePart(exePath);
    const std::string_view name = file.substr(0, file.find('.'));
    const std::string_view first = Utf8Prefix(name, 1);
    return std::string(first) + AnsiLowerCase(name.substr(first.size()));
}

}  // namespace

// While the application lives, message boxes are forms of its own, run by its loop.
TApplication::TApplication(std::string_view exePath) : Title(defaultTitle(exePath)) {
    Application = this;
    SetMessageBoxProc(&MessageBoxForm);
}

TApplication::~TApplication() {
    DestroyForms();
    if (Application != this) return;
    Application = nullptr;
    SetMessageBoxProc(nullptr);
}

void TApplication::AddForm(TForm* form) {
    forms_.push_back(form);
    if (mainForm_ == nullptr) {
        mainForm_ = form;
        // The desktop lists the program under its title from its first window on.
        display::screen().setApplicationTitle(Title);
        form->Handle();
    }
}

// The form created last goes first; a visible form is hidden before it goes.
void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        TForm* form = forms_.back();
        form->BeforeDestruction();
        forms_.pop_back();
        if (form == mainForm_) mainForm_ = nullptr;
        delete form;
    }
}

std::vector<TForm*> TApplication::VisibleForms() const {
    std::vector<TForm*> visible;
    std::copy_if(forms_.begin(), forms_.end(), std::back_inserter(visible), [](TForm* f) { return f->Visible(); });
    return visible;
}

void TApplication::Run() {
    if (mainForm_ != nullptr) mainForm_->Show();
    while (!terminated_) {
        try {
            HandleMessage();
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::HandleMessage() {
    MSG msg;
    if (!ProcessMessage(msg)) WaitMessage();
}

bool TApplication::ProcessMessage(MSG& msg) {
    if (!PeekMessage(msg)) return false;
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    bool handled = false;
    // The hook is read once, just before the call: it may empty itself.
    const TMessageEvent hook = OnMessage;
    if (hook) hook(msg, handled);
    if (!handled && !TForm::TakesDialogKey(msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return true;
}

void TApplication::HandleException(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) == nullptr) {
        ShowException(error.what());
        return;
    }
    // A box over the saver would stand between the person and the desktop,
    // or, inside a host's window that keeps the input, be out of reach.
    if (mainForm_ != nullptr && mainForm_->HoldsInput()) throw std::bad_alloc();
    // Written without taking memory.
    static const char message[] = ": out of memory\n";
    [[maybe_unused]] auto name = write(STDERR_FILENO, ProgramName().data(), ProgramName().size());
    [[maybe_unused]] auto rest = write(STDERR_FILENO, message, sizeof message - 1);
    ShowException("Out of memory");
}

void TApplication::ShowException(const std::string& message) {
    MessageBox(0, message + ".", Utf8Prefix(Title, 63), MB_OK | MB_ICONSTOP);
}

void CallEventHandler(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    try {
        handler(sender);
    } catch (const std::exception& error) {
        Application->HandleException(error);
    }
}
