// The display on Windows: the desktop of the session the program runs in.
// The backend choice and the host saver's window of the other systems do not
// apply; Windows' own command line names the windows the program is given.
#include "app/HostSaver.h"
#include "app/Identity.h"
#include "app/OpenDisplay.h"
#include "display/win32/Win32Display.h"

void OpenDisplay(const BackendChoice&, const std::string&) {
    display::setScreen(display::openWin32Display(identity::Program(), {PreviewWindow(), SettingsOwner()}));
}

// The lock is a mutex of the session's own namespace: the session is the display.
std::string DisplayIdentity(const BackendChoice&) { return "desktop"; }
