/*
 * Lists windows through enumeration callbacks, which gather handles into storage passed as LPARAM,
 * then filters them by process, visibility, class or control id. Text is asked of a window with a
 * time limit, because its thread may be busy. The message box functions combine the two, and the
 * waiting forms repeat the search through WaitUntil. Handles are snapshots, so a window may vanish
 * between being found and being read.
 */
#include "tests/driver/WindowFinder.h"

#include "common/SameTextIgnoringCase.h"

namespace leaftest {

namespace {

const wchar_t kDialogClass[] = L"#32770";
// The message text of a message box is the static control with this id.
const int kMessageBoxTextId = 0xFFFF;
const UINT kTextTimeoutMilliseconds = 1000;

struct TopLevelSearch {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<TopLevelSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if ((search->processId == 0 || owner == search->processId) && IsWindowVisible(window))
        search->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter)
{
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

// EnumChildWindows lists every descendant, parents before their children.
std::vector<HWND> VisibleDescendants(HWND root)
{
    std::vector<HWND> all;
    EnumChildWindows(root, CollectChild, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> visible;
    for (HWND window : all) {
        // IsWindowVisible looks at the ancestors as well, so a control inside a hidden parent is
        // dropped although its own style says visible.
        if (IsWindowVisible(window))
            visible.push_back(window);
    }
    return visible;
}

// Class names are not case-sensitive ("Button" and "BUTTON" are one class).
bool IsClass(HWND window, const std::wstring& className)
{
    return SameTextIgnoringCase(ClassOf(window), className);
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId)
{
    TopLevelSearch search{processId, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindTopLevel(DWORD processId, const std::wstring& className)
{
    for (HWND window : TopLevelWindows(processId)) {
        if (IsClass(window, className))
            return window;
    }
    return nullptr;
}

HWND WaitForTopLevel(DWORD processId, const std::wstring& className, DWORD milliseconds)
{
    HWND found = nullptr;
    // The lambda keeps its latest result in found, so a timeout leaves the null of the last failed
    // search.
    WaitUntil([&] { return (found = FindTopLevel(processId, className)) != nullptr; }, milliseconds);
    return found;
}

bool WaitUntilGone(HWND window, DWORD milliseconds)
{
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, milliseconds);
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256];
    int length = GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? length : 0);
}

namespace {

// The window's text; false when its thread did not answer in time (a loaded machine), which
// an empty text must not be mistaken for.
bool ReadText(HWND window, std::wstring& text)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTextTimeoutMilliseconds, &length))
        return false;
    // Room for the terminator as well: a text of 11 characters gets a buffer of 12, and WM_GETTEXT
    // is told 12.
    text.assign(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kTextTimeoutMilliseconds, &copied))
        return false;
    // The text may have changed between the two messages, so the shorter count wins; this also
    // cuts off the terminator.
    text.resize(copied < length ? copied : length);
    return true;
}

// A message box as it reads once it answers; false while its caption or text could not be read.
bool ReadWholeMessageBox(HWND dialog, MessageBoxInfo& box)
{
    // Each attempt starts from an empty box, so a repeated call does not add the same buttons
    // twice.
    box = MessageBoxInfo();
    box.window = dialog;
    if (!ReadText(dialog, box.caption))
        return false;
    // A box without a text control still counts as read, with its text left empty; only an
    // unanswered read fails.
    if (HWND text = FindControl(dialog, kMessageBoxTextId)) {
        if (!ReadText(text, box.text))
            return false;
    }
    for (HWND button : FindControls(dialog, L"Button"))
        box.buttons.push_back(GetDlgCtrlID(button));
    return true;
}

}  // namespace

std::wstring TextOf(HWND window)
{
    std::wstring text;
    return ReadText(window, text) ? text : std::wstring();
}

HWND FindControl(HWND root, int id)
{
    for (HWND window : VisibleDescendants(root)) {
        if (GetDlgCtrlID(window) == id)
            return window;
    }
    return nullptr;
}

std::vector<HWND> FindControls(HWND root, const std::wstring& className)
{
    std::vector<HWND> found;
    for (HWND window : VisibleDescendants(root)) {
        if (IsClass(window, className))
            found.push_back(window);
    }
    return found;
}

RECT ScreenRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientScreenRectOf(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    // The rectangle is passed as two points, its top-left and bottom-right corners, and a null
    // target window means screen coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT RectInClient(HWND child, HWND topLevel)
{
    RECT rect = ScreenRectOf(child);
    const RECT client = ClientScreenRectOf(topLevel);
    // With the client area at (200, 150) on the screen, a child at (260, 200) ends up at (60, 50).
    OffsetRect(&rect, -client.left, -client.top);
    return rect;
}

MessageBoxInfo ReadMessageBox(HWND dialog)
{
    MessageBoxInfo box;
    // The result is ignored: if the dialog does not answer, box keeps its window and whatever was
    // read until then.
    ReadWholeMessageBox(dialog, box);
    return box;
}

MessageBoxInfo FindMessageBox(DWORD processId)
{
    HWND dialog = FindTopLevel(processId, kDialogClass);
    return dialog ? ReadMessageBox(dialog) : MessageBoxInfo();
}

MessageBoxInfo WaitForMessageBox(DWORD processId, DWORD milliseconds)
{
    // Found is not yet read: on a loaded machine the box's thread may not answer at once.
    MessageBoxInfo box;
    const bool read = WaitUntil(
        [&] {
            const HWND dialog = FindTopLevel(processId, kDialogClass);
            return dialog && ReadWholeMessageBox(dialog, box);
        },
        milliseconds);
    // On a timeout box may be half filled by the last attempt, so an empty one is returned
    // instead.
    return read ? box : MessageBoxInfo();
}

bool PressDialogButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    // Posted rather than sent, so the call returns without waiting for the dialog to act on it.
    return button && PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool AnswerMessageBox(const MessageBoxInfo& box, int id, DWORD milliseconds)
{
    return box.window && PressDialogButton(box.window, id) && WaitUntilGone(box.window, milliseconds);
}

}  // namespace leaftest
