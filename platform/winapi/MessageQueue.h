// The application's one message queue and the calls that move messages
// through it. Input from the display is turned into messages here, so both
// backends give the program the same messages.
#pragma once

#include "winapi/Types.h"

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window procedure at once; the message never enters the queue.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Takes the next message, if any: posted messages and input first, then
// WM_PAINT, then WM_TIMER. Always removes what it returns; no filter.
BOOL PeekMessage(MSG& msg);
// Sleeps until a message can be taken.
void WaitMessage();
// Posts the character a key-down types, as the next message to be taken.
BOOL TranslateMessage(const MSG& msg);
LRESULT DispatchMessage(const MSG& msg);

// Forgets every window, message and timer: the state of a program just started.
void ResetMessageSystem();
