#pragma once

#include <windows.h>

// A control's notification sent back to the control as the message number raised by this.
constexpr UINT kReflectedBase = 0x2000;

// True for the raised numbers of the notifications that ReflectNotification sends.
bool IsReflectedMessage(UINT message);

// Sends a notification that `parent` received from one of its children back to that child as
// message + kReflectedBase: WM_COMMAND by lParam, WM_NOTIFY by hwndFrom, WM_DRAWITEM and the other
// item requests by the item's window or id, WM_CTLCOLOR*, WM_VKEYTOITEM, WM_CHARTOITEM and the
// scroll bars by lParam, WM_PARENTNOTIFY by the child it names. Only children that are windows of
// ours (CWindow::FromHandle, subclassed or not) get them, since only they know the raised numbers.
// True when reflected; `result` is the child's answer. CWindow's own message handling calls it, so
// every window of ours reflects.
bool ReflectNotification(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
