// Stands in for an installer or a document viewer in the launcher's tests. Beside its own program
// file P it appends its command line as one UTF-8 line to P.log, stays while P.hold exists (at most
// 30 seconds), and ends with the exit code written in P.exitcode (0 when there is none).
#include <windows.h>

#include <cstdlib>
#include <string>

#include "common/KernelHandle.h"

namespace {

std::wstring OwnPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::string ToUtf8(const std::wstring& text)
{
    int size
        = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

void AppendLine(const std::wstring& path, const std::wstring& line)
{
    // Another run of this program may be writing at the same moment: wait for it.
    CKernelHandle file;
    for (int attempt = 0; attempt < 100 && !file.IsValid(); ++attempt) {
        file.Reset(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsValid())
            Sleep(20);
    }
    if (!file.IsValid())
        return;
    SetFilePointer(file.Get(), 0, nullptr, FILE_END);
    const std::string bytes = ToUtf8(line) + "\n";
    DWORD written = 0;
    WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

int ReadExitCode(const std::wstring& path)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return 0;
    char text[16] = {};
    DWORD read = 0;
    ReadFile(file.Get(), text, sizeof(text) - 1, &read, nullptr);
    return atoi(text);
}

}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::wstring self = OwnPath();
    AppendLine(self + L".log", GetCommandLineW());
    for (int waited = 0; waited < 30000 && GetFileAttributesW((self + L".hold").c_str()) != INVALID_FILE_ATTRIBUTES;
         waited += 20)
        Sleep(20);
    return ReadExitCode(self + L".exitcode");
}
