#pragma once

// The name of the launcher's single-instance mutex, and the window class of its main window, by
// which a second launcher finds the first.
constexpr const wchar_t* kLauncherInstanceName = L"Leafrun{B81D4A07-6E2F-4C93-A5D8-17E0C9F3B264}";
