#include <aclapi.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "winapi/ProfileFile.h"
#include "winapi/Signals.h"
#include "winapi/WideTextWin32.h"

namespace {

constexpr const char* tooLarge = "larger than 1 MiB, which no settings file is";
constexpr const char* notAFile = "not a regular file";

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_WRITE_PROTECT: return EROFS;
        default: return EIO;
    }
}

FileFailure LastFailure() { return Failure(ErrnoOf(GetLastError())); }

// Files that elevated programs make belong to the Administrators group rather
// than to the user who ran them.
bool MadeByTheUser(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    bool trusted = IsWellKnownSid(owner, WinBuiltinAdministratorsSid);
    HANDLE token = nullptr;
    if (!trusted && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> user(size);
        if (GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
            trusted = EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);
        }
        CloseHandle(token);
    }
    LocalFree(descriptor);
    return trusted;
}

struct Opened {
    UniqueHandle handle;
    bool missing = false;
    std::optional<FileFailure> failure;
};

HANDLE OpenHandle(const std::wstring& path, DWORD access, DWORD flags) {
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

// The file itself; what a reparse point (a symbolic link, a junction) leads to
// only when the user or an administrator made it, since anyone else could
// have planted it to have the program write elsewhere. Devices, pipes and
// folders are refused.
Opened Open(const std::wstring& path, DWORD access) {
    Opened opened;
    HANDLE handle = OpenHandle(path, access, FILE_FLAG_OPEN_REPARSE_POINT);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A missing folder means a missing file, as before the first save.
        opened.missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        if (!opened.missing) opened.failure = Failure(ErrnoOf(error));
        return opened;
    }
    opened.handle.reset(handle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)) {
        opened.failure = Refusal(notAFile);
        return opened;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        if (!MadeByTheUser(handle)) {
            opened.failure = Refusal("a link that could have been planted by another user");
            return opened;
        }
        opened.handle.reset(OpenHandle(path, access, 0));
        if (opened.handle.get() == INVALID_HANDLE_VALUE) {
            opened.handle.release();
            opened.failure = LastFailure();
            return opened;
        }
        GetFileInformationByHandle(opened.handle.get(), &info);
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) opened.failure = Refusal(notAFile);
    return opened;
}

// Keeps at most the limit in memory; past it the file is refused.
std::optional<FileFailure> ReadBounded(HANDLE file, std::string& bytes) {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) > profileSizeLimit) {
        return Refusal(tooLarge);
    }
    bytes.clear();
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        if (TerminationSignalPending()) return Failure(EINTR);
        DWORD count = 0;
        const DWORD wanted = static_cast<DWORD>(std::min(chunk.size(), profileSizeLimit + 1 - bytes.size()));
        if (!ReadFile(file, chunk.data(), wanted, &count, nullptr)) return LastFailure();
        if (count == 0) return std::nullopt;
        bytes.append(chunk.data(), count);
        if (bytes.size() > profileSizeLimit) return Refusal(tooLarge);
    }
}

// Where a trusted link leads, so that the link itself stays in place.
std::wstring FinalPath(HANDLE file, const std::wstring& path) {
    const DWORD size = GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED);
    if (size == 0) return path;
    std::vector<wchar_t> finalPath(size);
    const DWORD length = GetFinalPathNameByHandleW(file, finalPath.data(), size, FILE_NAME_NORMALIZED);
    return length > 0 && length < size ? std::wstring(finalPath.data(), length) : path;
}

// The new bytes in a file of their own beside the old one, on the disk
// before the old one is replaced. A temporary file that a dead save left is
// taken over.
std::optional<FileFailure> WriteTemporary(const std::wstring& temporary, std::string_view content) {
    DeleteFileW(temporary.c_str());
    UniqueHandle file(
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        file.release();
        FileFailure failure = LastFailure();
        failure.file = Utf8Text(temporary);
        return failure;
    }
    DWORD written = 0;
    if (!WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) ||
        written != content.size() || !FlushFileBuffers(file.get())) {
        return LastFailure();
    }
    return std::nullopt;
}

// What a save read: the file's identity on its volume and its bytes, or
// that there was none.
struct AsRead {
    bool missing = true;
    BY_HANDLE_FILE_INFORMATION info{};
    std::string bytes;
};

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

// Whether the name still leads to the file that was read (or to none, when
// there was none), holding the same bytes: another program may have
// replaced it, written it or made it since.
bool StillAsRead(const std::wstring& target, const AsRead& read) {
    Opened now = Open(target, GENERIC_READ);
    if (now.missing || read.missing) return now.missing && read.missing;
    BY_HANDLE_FILE_INFORMATION info{};
    std::string bytes;
    return !now.failure && GetFileInformationByHandle(now.handle.get(), &info) && SameFile(info, read.info) &&
           !ReadBounded(now.handle.get(), bytes) && bytes == read.bytes;
}

// One read, edit and write. Empty when the file changed under it and the
// whole must be done again. The old file is replaced with ReplaceFileW, which
// keeps its ACL and attributes, or the new one is moved into place when there
// was none (and fails if one has come meanwhile); either leaves the old file
// or the new one, never a part of each.
std::optional<std::optional<FileFailure>> TryUpdate(const std::string& path,
                                                    const std::function<std::string(std::string_view)>& edit) {
    std::wstring target = WideText(path);
    // Opening for writing is the check that the user may write the file.
    Opened opened = Open(target, GENERIC_READ | GENERIC_WRITE);
    if (opened.failure) return opened.failure;
    AsRead read;
    if (!opened.missing) {
        read.missing = false;
        if (std::optional<FileFailure> failure = ReadBounded(opened.handle.get(), read.bytes)) return failure;
        GetFileInformationByHandle(opened.handle.get(), &read.info);
        target = FinalPath(opened.handle.get(), target);
        opened.handle.reset();
    }
    const std::string content = edit(read.bytes);
    if (content.size() > profileSizeLimit) return Refusal("would grow larger than 1 MiB, which no settings file is");
    const std::wstring temporary = target + L".save";
    std::optional<FileFailure> failure = WriteTemporary(temporary, content);
    bool changed = false;
    if (!failure) {
        changed = !StillAsRead(target, read);
        const bool replaced =
            !changed && (read.missing ? MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)
                                      : ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr));
        if (replaced) return std::optional<FileFailure>();
        changed = changed || (read.missing && GetLastError() == ERROR_ALREADY_EXISTS);
        if (!changed) failure = LastFailure();
    }
    DeleteFileW(temporary.c_str());
    if (changed) return std::nullopt;
    return failure;
}

}  // namespace

FileContent ReadProfileFile(const std::string& path) {
    Opened opened = Open(WideText(path), GENERIC_READ);
    if (opened.missing) return {FileState::Missing, {}};
    FileContent content;
    if (opened.failure || ReadBounded(opened.handle.get(), content.bytes)) return {};
    content.state = FileState::Present;
    return content;
}

std::optional<FileFailure> UpdateProfileFile(const std::string& path,
                                             const std::function<std::string(std::string_view)>& edit) {
    return SaveUnlessChangedMeanwhile([&] { return TryUpdate(path, edit); });
}
