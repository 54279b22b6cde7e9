#include <windows.h>

#include <cstdio>
#include <string>

#include "winapi/Instance.h"
#include "winapi/ProgramName.h"
#include "winapi/WideTextWin32.h"

namespace {

HANDLE held = nullptr;

std::wstring UserName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    return GetUserNameW(name, &size) ? name : L"";
}

// The Local namespace is the user's session; the user's name keeps apart two
// accounts in one session (a program started as another user). A backslash
// is the one character a name of that namespace cannot hold.
std::wstring MutexName(const std::string& moduleName, const std::string& displayIdentity) {
    std::wstring name = L"Local\\" + WideText(moduleName) + L"." + UserName() + L"." + WideText(displayIdentity);
    for (std::size_t i = 6; i < name.size(); ++i) {
        if (name[i] == L'\\') name[i] = L'/';
    }
    return name.substr(0, MAX_PATH);
}

}  // namespace

bool PreviousInstanceRunning(const std::string& moduleName, const std::string& displayIdentity) {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(moduleName, displayIdentity).c_str());
    if (mutex == nullptr) {
        // Another program holds the name as something other than a mutex.
        ReportOnStderr("cannot make sure that only one copy runs: error " + std::to_string(GetLastError()));
        return false;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return true;
    }
    ReleaseInstance();
    held = mutex;
    return false;
}

void ReleaseInstance() {
    if (held == nullptr) return;
    CloseHandle(held);
    held = nullptr;
}
