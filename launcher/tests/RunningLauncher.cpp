/*
 * Drives a launcher process from outside, through its windows. The constructor starts the process,
 * finds the main window and the view inside it, and waits for the focus; if the start or the
 * search fails, both handles stay null. Control looks up a control in the view by its id, and the
 * clicks, state queries and captures build on it. List queries are sent with a time limit, so a
 * hung launcher makes them fail instead of blocking the test.
 */
#include "launcher/tests/RunningLauncher.h"

#include "tests/driver/Input.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"

const wchar_t kLauncherWindowClass[] = L"Leafrun{B81D4A07-6E2F-4C93-A5D8-17E0C9F3B264}";

CRunningLauncher::CRunningLauncher(const CFixtureMedium& medium, const std::vector<std::wstring>& environment)
{
    if (!m_process.Start(medium.StartExe(), L"", environment))
        return;
    m_window = leaftest::WaitForTopLevel(m_process.Id(), kLauncherWindowClass, kWait);
    if (!m_window)
        return;
    // The view is taken as the main window's topmost child; the controls are children of the view,
    // not of the main window.
    m_view = GetWindow(m_window, GW_CHILD);
    // Wine activates a new window once the X server has mapped it: keys go nowhere until then.
    m_process.WaitForInputIdle(kWait);
    leaftest::WaitUntil([this] { return Focus() != nullptr; }, kWait);
}

HWND CRunningLauncher::Control(int id) const
{
    return m_view ? GetDlgItem(m_view, id) : nullptr;
}

RECT CRunningLauncher::RectInView(HWND control) const
{
    RECT rect = {};
    GetWindowRect(control, &rect);
    // The rectangle is passed as its two corner points, converted from screen coordinates (null)
    // to the view's.
    MapWindowPoints(nullptr, m_view, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool CRunningLauncher::ClickRow(int row) const
{
    const RECT client = leaftest::ClientScreenRectOf(List());
    // Counts on rows 20 pixels high, as they are at 96 dots per inch: row 2 is clicked 50 pixels
    // below the top.
    return leaftest::Click(client.left + 60, client.top + row * 20 + 10);
}

bool CRunningLauncher::ClickControl(int id) const
{
    const RECT rect = leaftest::ScreenRectOf(Control(id));
    return leaftest::Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

bool CRunningLauncher::Press(UINT virtualKey, bool shift) const
{
    return leaftest::PressKey(m_window, virtualKey, shift);
}

int CRunningLauncher::Selection() const
{
    return static_cast<int>(Ask(List(), LB_GETCURSEL));
}

int CRunningLauncher::ItemCount() const
{
    return static_cast<int>(Ask(List(), LB_GETCOUNT));
}

bool CRunningLauncher::IsEnabled(int id) const
{
    return IsWindowEnabled(Control(id)) != FALSE;
}

bool CRunningLauncher::WaitUntilEnabled(int id, DWORD milliseconds) const
{
    return leaftest::WaitUntil([&] { return IsEnabled(id); }, milliseconds);
}

bool CRunningLauncher::IsDefaultButton(int id) const
{
    // BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON is 1, so this bit tells the two push button styles
    // apart.
    return (GetWindowLongPtrW(Control(id), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
}

HWND CRunningLauncher::Focus() const
{
    GUITHREADINFO info = {};
    // The call fails without the size; the zeroed structure then yields a null focus.
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(m_process.MainThreadId(), &info);
    return info.hwndFocus;
}

leaftest::CImage CRunningLauncher::CaptureList() const
{
    return leaftest::CaptureClient(List());
}

bool CRunningLauncher::EndsWith(DWORD exitCode, DWORD milliseconds)
{
    return m_process.Wait(milliseconds) && m_process.ExitCode() == exitCode;
}

LRESULT CRunningLauncher::Ask(HWND window, UINT message) const
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer))
        return LB_ERR;
    return static_cast<LRESULT>(answer);
}

std::vector<std::wstring> ListItemTexts(HWND list)
{
    const auto ask = [list](UINT message, WPARAM index, LPARAM buffer, LRESULT& answer) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(list, message, index, buffer, SMTO_ABORTIFHUNG, 2000, &result))
            return false;
        answer = static_cast<LRESULT>(result);
        return answer != LB_ERR;
    };
    std::vector<std::wstring> texts;
    LRESULT count = 0;
    // A failure here or at a later item returns an empty list, not a partial one.
    if (!ask(LB_GETCOUNT, 0, 0, count))
        return {};
    for (LRESULT index = 0; index < count; ++index) {
        LRESULT length = 0;
        if (!ask(LB_GETTEXTLEN, index, 0, length))
            return {};
        // The length leaves out the terminating null that LB_GETTEXT also writes: "English" needs
        // 8 characters, and the resize below cuts the text back to the 7 copied.
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        LRESULT copied = 0;
        if (!ask(LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]), copied))
            return {};
        text.resize(static_cast<size_t>(copied));
        texts.push_back(text);
    }
    return texts;
}
