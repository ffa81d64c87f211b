// A small program for the driver's own tests: a window with an edit control and a button,
// painted in known colours, that reports what happens to it to the window whose handle it gets
// on its command line (handle=<hex> messageid=<hex> applicationid=<hex>), as wParam = event and
// lParam = a value.
//   window        show the window (default)
//   box           also show a message box once the window is up
//   hang          no window; sleep for ever
//   spawn         start another copy with "hang", report its process id, then sleep for ever
//   exit=<n>      end at once with exit code n
//   envexit=<v>   end at once with the decimal value of environment variable v as exit code
#include "common/KernelHandle.h"
#include "tests/driver/ProcessStart.h"
#include "tests/driver/tests/DriverTargetProtocol.h"
#include "window/GdiObject.h"

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// These globals are used on the thread of wWinMain alone: by Report, the message filter and the
// window procedure, which runs there as well.
HWND g_caller = nullptr;
UINT g_message = 0;
LPARAM g_applicationId = 0;
HWND g_window = nullptr;
// True while a WM_MOUSELEAVE has been asked for and has not come yet.
bool g_tracking = false;

// Does nothing until both the window and the message number are known. Posting keeps the program
// from waiting for the receiver.
void Report(WPARAM event, LPARAM value)
{
    if (g_caller && g_message)
        PostMessageW(g_caller, g_message, event, value);
}

// Splits at spaces only, quotes having no special meaning, and runs of spaces give no empty
// tokens.
std::vector<std::wstring> Tokens(const wchar_t* text)
{
    std::vector<std::wstring> tokens;
    std::wstring current;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c == L' ') {
            if (!current.empty())
                tokens.push_back(current);
            current.clear();
        } else {
            current += *c;
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, wcslen(prefix), prefix) == 0;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        // The temporary brush lives to the end of the full statement, so it is still valid while
        // FillRect uses it.
        FillRect(dc, &client, CGdiObject<HBRUSH>(CreateSolidBrush(leaftarget::kBackgroundColour)).Get());
        FillRect(dc, &leaftarget::kMarkRect, CGdiObject<HBRUSH>(CreateSolidBrush(leaftarget::kMarkColour)).Get());
        EndPaint(window, &paint);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == leaftarget::kButtonId && HIWORD(wParam) == BN_CLICKED)
            Report(leaftarget::kEventButtonClicked, 0);
        return 0;
    case WM_MOUSEMOVE:
        if (!g_tracking) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
            // A tracking request is used up by one WM_MOUSELEAVE, so each entry asks anew. Moves
            // in between are not reported; if the request fails, the next move reports an entry
            // again.
            g_tracking = TrackMouseEvent(&track) != FALSE;
            Report(leaftarget::kEventMouseEntered, lParam);
        }
        return 0;
    case WM_MOUSELEAVE:
        g_tracking = false;
        Report(leaftarget::kEventMouseLeft, 0);
        return 0;
    case WM_LBUTTONUP:
        Report(leaftarget::kEventClicked, lParam);
        return 0;
    case WM_CLOSE:
        Report(leaftarget::kEventCloseRequested, 0);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // Ends the message loop with this code, which wWinMain then returns as the exit code.
        PostQuitMessage(leaftarget::kClosedExitCode);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Tab and Shift+Tab move the focus, as the programs' own filters do; every key is reported.
bool PreTranslate(const MSG& message)
{
    if (message.message != WM_KEYDOWN)
        return false;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    // Shift+Tab is reported as 0x10009: VK_TAB is 9, and the flag lies above the key codes.
    Report(leaftarget::kEventKeyDown, static_cast<LPARAM>(message.wParam) | (shift ? leaftarget::kShiftFlag : 0));
    if (message.wParam != VK_TAB)
        return false;
    HWND next = GetNextDlgTabItem(g_window, GetFocus(), shift);
    if (next)
        SetFocus(next);
    // Tab is used up here, so it is neither translated nor dispatched to the focused control.
    return true;
}

void StartHangingCopy()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The quotes keep a path with spaces in one piece. The copy gets no handle or message number,
    // so it reports nothing itself.
    std::wstring commandLine = L"\"" + std::wstring(path) + L"\" hang";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (leaftest::StartProcess(path, commandLine, FALSE, 0, nullptr, startup, info)) {
        CKernelHandle thread(info.hThread);
        CKernelHandle process(info.hProcess);
        Report(leaftarget::kEventSpawned, static_cast<LPARAM>(info.dwProcessId));
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    bool box = false;
    // The reporting words are read in a pass of their own, so that spawn can report even when it
    // stands before them on the command line.
    for (const std::wstring& token : Tokens(commandLine)) {
        if (StartsWith(token, L"handle="))
            g_caller = reinterpret_cast<HWND>(static_cast<uintptr_t>(wcstoul(token.c_str() + 7, nullptr, 16)));
        else if (StartsWith(token, L"messageid="))
            g_message = wcstoul(token.c_str() + 10, nullptr, 16);
        else if (StartsWith(token, L"applicationid="))
            g_applicationId = static_cast<LPARAM>(wcstoul(token.c_str() + 14, nullptr, 16));
    }
    for (const std::wstring& token : Tokens(commandLine)) {
        if (token == L"box") {
            box = true;
        } else if (token == L"hang") {
            // This never returns, so later words are not looked at and no window is made.
            Sleep(INFINITE);
        } else if (token == L"spawn") {
            StartHangingCopy();
            Sleep(INFINITE);
        } else if (StartsWith(token, L"exit=")) {
            return _wtoi(token.c_str() + 5);
        } else if (StartsWith(token, L"envexit=")) {
            wchar_t value[64] = L"";
            GetEnvironmentVariableW(token.c_str() + 8, value, 64);
            // Text that does not begin with a number gives 0, the same exit code as a value of 0.
            return _wtoi(value);
        }
    }

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = leaftarget::kWindowClass;
    RegisterClassExW(&windowClass);
    // A popup without border or caption has its client area at the window's corner: client (10,
    // 10) is screen (210, 160). WS_CLIPCHILDREN keeps the background fill off the two controls.
    g_window = CreateWindowExW(0, leaftarget::kWindowClass, L"Driver target", WS_POPUP | WS_CLIPCHILDREN,
                               leaftarget::kWindowLeft, leaftarget::kWindowTop, leaftarget::kWindowWidth,
                               leaftarget::kWindowHeight, nullptr, nullptr, instance, nullptr);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                                leaftarget::kEditRect.left, leaftarget::kEditRect.top,
                                leaftarget::kEditRect.right - leaftarget::kEditRect.left,
                                leaftarget::kEditRect.bottom - leaftarget::kEditRect.top, g_window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(leaftarget::kEditId)), instance, nullptr);
    CreateWindowExW(0, L"BUTTON", L"Press", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                    leaftarget::kButtonRect.left, leaftarget::kButtonRect.top,
                    leaftarget::kButtonRect.right - leaftarget::kButtonRect.left,
                    leaftarget::kButtonRect.bottom - leaftarget::kButtonRect.top, g_window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(leaftarget::kButtonId)), instance, nullptr);
    ShowWindow(g_window, SW_SHOWNORMAL);
    // Paints the window at once rather than when the queue runs empty, so its colours are drawn
    // before the start is reported.
    UpdateWindow(g_window);
    SetFocus(edit);
    // Comes after SetFocus, so that a key pressed in answer to this report finds the edit control
    // focused.
    Report(leaftarget::kEventStarted, g_applicationId);

    if (box) {
        // MessageBoxW runs its own message loop until it is answered, so keys pressed meanwhile
        // bypass PreTranslate. The start has already been reported by then. The answer is 4 for
        // Retry or 2 for Cancel.
        int answer = MessageBoxW(g_window, leaftarget::kBoxText, leaftarget::kBoxCaption, MB_RETRYCANCEL | MB_ICONERROR);
        Report(leaftarget::kEventBoxAnswered, answer);
    }

    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (PreTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
