// The application object: its title, its forms, the message loop with its
// message hook, and the error box for exceptions that end an event handler,
// which is a form of its own shown modally.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Method.h"
#include "forms/TComponent.h"
#include "winapi/Types.h"

class TForm;

using TMessageEvent = Method<void(MSG&, bool&)>;

class TApplication {
public:
    // `exePath` gives the default title: the file name without its folder and
    // without everything from its first dot, all but the first character in lower case.
    explicit TApplication(std::string_view exePath);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    std::string Title;
    // Set when a host saver runs the program inside a window of its own: the
    // cover is then drawn in that window.
    bool InsideHost = false;
    TMessageEvent OnMessage;
    TForm* MainForm() const { return mainForm_; }
    bool Terminated() const { return terminated_; }

    // Allocates the form, stores it in `reference` before it is built, builds
    // it; the first form created becomes the main form and gets its window at once.
    template <typename T>
    void CreateForm(T*& reference);
    // Shows the main form, then runs the loop until the quit message.
    void Run();
    void Terminate();
    // Takes and handles one message, or waits for one.
    void HandleMessage();
    // Shows the error in a box. Out of memory is said plainly, on standard
    // error too; where the main form is a cover that holds the input (the
    // saver), no box is put over it: std::bad_alloc goes on out of Run, to
    // end the program.
    void HandleException(const std::exception& error);
    void ShowException(const std::string& message);
    // The visible forms, in creation order.
    std::vector<TForm*> VisibleForms() const;

private:
    bool ProcessMessage(MSG& msg);
    void AddForm(TForm* form);
    void DestroyForms();

    std::vector<TForm*> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

extern TApplication* Application;

// Runs an event handler; an exception that ends it goes to the error box.
void CallEventHandler(const TNotifyEvent& handler, TObject* sender);

template <typename T>
void TApplication::CreateForm(T*& reference) {
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    try {
        new (memory) T(nullptr);
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    AddForm(reference);
}
