// The hook library of KeyStateHook.h, loaded into a program's process by SetWindowsHookExW.
#include "tests/driver/KeyStateHook.h"
#include "common/KernelHandle.h"

namespace {

void SetShift(bool down)
{
    BYTE keys[256];
    if (!GetKeyboardState(keys))
        return;
    BYTE state = down ? 0x80 : 0x00;
    keys[VK_SHIFT] = state;
    keys[VK_LSHIFT] = state;
    SetKeyboardState(keys);
}

void SignalFence(DWORD processId, DWORD number)
{
    wchar_t name[64];
    leaftest::keyhook::FenceEventName(processId, number, name, 64);
    CKernelHandle event(OpenEventW(EVENT_MODIFY_STATE, FALSE, name));
    if (event)
        SetEvent(event.Get());
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK LeafTestGetMessageHook(int code, WPARAM removal, LPARAM lParam)
{
    // Only when the message is taken from the queue, not when it is peeked at.
    if (code == HC_ACTION && removal == PM_REMOVE) {
        static const UINT shiftMessage = RegisterWindowMessageW(leaftest::keyhook::kShiftMessageName);
        static const UINT fenceMessage = RegisterWindowMessageW(leaftest::keyhook::kFenceMessageName);
        MSG* message = reinterpret_cast<MSG*>(lParam);
        if (message->message == shiftMessage) {
            SetShift(message->wParam != 0);
            message->message = WM_NULL;
        } else if (message->message == fenceMessage) {
            SignalFence(static_cast<DWORD>(message->lParam), static_cast<DWORD>(message->wParam));
            message->message = WM_NULL;
        }
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}
