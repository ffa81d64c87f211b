#pragma once

#include <windows.h>

// What the driver's test program shows and reports; shared by it and the tests that drive it.
namespace leaftarget {

const wchar_t kWindowClass[] = L"LeafDriverTarget";
const int kWindowLeft = 200;
const int kWindowTop = 150;
const int kWindowWidth = 320;
const int kWindowHeight = 200;

const COLORREF kBackgroundColour = RGB(0x20, 0x60, 0xA0);
const COLORREF kMarkColour = RGB(0xD0, 0x30, 0x40);
const RECT kMarkRect = {10, 10, 50, 30};  // client coordinates
const RECT kEditRect = {60, 50, 260, 74};
const RECT kButtonRect = {60, 120, 160, 150};
const int kEditId = 101;
const int kButtonId = 100;

const wchar_t kBoxCaption[] = L"Target caption";
const wchar_t kBoxText[] = L"Target text";

const int kClosedExitCode = 3;

// wParam of the reports; lParam as noted.
const WPARAM kEventStarted = 4;           // the applicationid of the command line
const WPARAM kEventKeyDown = 100;         // virtual key, with kShiftFlag when Shift was held
const WPARAM kEventButtonClicked = 101;
const WPARAM kEventMouseEntered = 102;    // client point (x low, y high word)
const WPARAM kEventMouseLeft = 103;
const WPARAM kEventClicked = 104;         // client point of the left-button release
const WPARAM kEventBoxAnswered = 105;     // the button id that ended the message box
const WPARAM kEventCloseRequested = 106;
const WPARAM kEventSpawned = 107;         // process id of the copy started by "spawn"

const LPARAM kShiftFlag = 0x10000;

}  // namespace leaftarget
