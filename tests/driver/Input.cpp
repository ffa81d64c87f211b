#include "tests/driver/Input.h"

#include "tests/driver/FileSystem.h"
#include "tests/driver/KeyStateHook.h"
#include "common/KernelHandle.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/Wait.h"

#include <atomic>

namespace leaftest {

namespace {

// How long a Shift combination may take to be handled by the program.
const DWORD kFenceMilliseconds = 5000;
// How long a thread may take to have a focus window again.
const DWORD kFocusMilliseconds = 5000;

std::atomic<DWORD> g_fenceCount{0};

HWND FocusOf(DWORD threadId)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(threadId, &info))
        return nullptr;
    return info.hwndFocus;
}

LPARAM KeyData(UINT virtualKey, bool up)
{
    LPARAM data = 1 | (static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16);
    if (up)
        data |= (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
    return data;
}

bool PostKey(HWND focus, UINT virtualKey)
{
    return PostMessageW(focus, WM_KEYDOWN, virtualKey, KeyData(virtualKey, false)) &&
           PostMessageW(focus, WM_KEYUP, virtualKey, KeyData(virtualKey, true));
}

HOOKPROC HookProcedure(HMODULE& module)
{
    // Loaded once and kept: the programs' processes load it by the same path.
    static HMODULE library = LoadLibraryW(ToWindowsPath(LEAFTEST_KEY_HOOK_DLL).c_str());
    module = library;
    return library ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library, keyhook::kProcedureName))) : nullptr;
}

// The hook in one thread of a program, for as long as one key press needs it.
class CThreadHook {
public:
    explicit CThreadHook(DWORD threadId)
    {
        HMODULE module = nullptr;
        if (HOOKPROC procedure = HookProcedure(module))
            m_hook = SetWindowsHookExW(WH_GETMESSAGE, procedure, module, threadId);
    }
    ~CThreadHook()
    {
        if (m_hook)
            UnhookWindowsHookEx(m_hook);
    }
    CThreadHook(const CThreadHook&) = delete;
    CThreadHook& operator=(const CThreadHook&) = delete;
    explicit operator bool() const { return m_hook != nullptr; }

private:
    HHOOK m_hook = nullptr;
};

bool PressWithShift(DWORD threadId, HWND focus, UINT virtualKey)
{
    CThreadHook hook(threadId);
    if (!hook)
        return false;
    DWORD number = g_fenceCount++;
    wchar_t name[64];
    keyhook::FenceEventName(GetCurrentProcessId(), number, name, 64);
    CKernelHandle fence(CreateEventW(nullptr, TRUE, FALSE, name));
    UINT shiftMessage = RegisterWindowMessageW(keyhook::kShiftMessageName);
    UINT fenceMessage = RegisterWindowMessageW(keyhook::kFenceMessageName);
    // One queue keeps the order: Shift down, the key, Shift up, then the fence. The hook must
    // stay until the program has taken them all.
    return fence && PostMessageW(focus, shiftMessage, 1, 0) && PostKey(focus, virtualKey) &&
           PostMessageW(focus, shiftMessage, 0, 0) &&
           PostMessageW(focus, fenceMessage, number, static_cast<LPARAM>(GetCurrentProcessId())) &&
           WaitForSingleObject(fence.Get(), kFenceMilliseconds) == WAIT_OBJECT_0;
}

}  // namespace

bool PressKey(DWORD threadId, UINT virtualKey, bool shift)
{
    HWND focus = nullptr;
    if (!WaitUntil([&] { return (focus = FocusOf(threadId)) != nullptr; }, kFocusMilliseconds))
        return false;
    return shift ? PressWithShift(threadId, focus, virtualKey) : PostKey(focus, virtualKey);
}

bool PressKey(HWND window, UINT virtualKey, bool shift)
{
    // Right after a message box over the window has gone, the focus may still rest on the box.
    const DWORD threadId = GetWindowThreadProcessId(window, nullptr);
    const HWND root = GetAncestor(window, GA_ROOT);
    return WaitUntil(
               [&] {
                   const HWND focus = FocusOf(threadId);
                   return focus != nullptr && GetAncestor(focus, GA_ROOT) == root;
               },
               kFocusMilliseconds) &&
           PressKey(threadId, virtualKey, shift);
}

bool MoveMouse(int screenX, int screenY)
{
    if (!SetCursorPos(screenX, screenY))
        return false;
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screenX, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screenY, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return SendInput(1, &input, sizeof input) == 1;
}

namespace {

// The left button's press or release at a point. Each carries the point: a pointer event that
// Wine's X11 side delivers late (the warp of an earlier move) cannot move the press and the
// release apart.
INPUT LeftButton(int screenX, int screenY, DWORD buttonFlag)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screenX, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screenY, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlag;
    return input;
}

}  // namespace

bool Click(int screenX, int screenY)
{
    if (!MoveMouse(screenX, screenY))
        return false;
    INPUT inputs[2] = {LeftButton(screenX, screenY, MOUSEEVENTF_LEFTDOWN),
                       LeftButton(screenX, screenY, MOUSEEVENTF_LEFTUP)};
    return SendInput(2, inputs, sizeof inputs[0]) == 2;
}

bool PressMouseButton(int screenX, int screenY)
{
    if (!MoveMouse(screenX, screenY))
        return false;
    INPUT input = LeftButton(screenX, screenY, MOUSEEVENTF_LEFTDOWN);
    return SendInput(1, &input, sizeof input) == 1;
}

bool ReleaseMouseButton(int screenX, int screenY)
{
    INPUT input = LeftButton(screenX, screenY, MOUSEEVENTF_LEFTUP);
    return SendInput(1, &input, sizeof input) == 1;
}

bool CloseRequest(HWND window)
{
    return PostMessageW(window, WM_CLOSE, 0, 0) != FALSE;
}

}  // namespace leaftest
