#pragma once

// The name of the installer's single-instance mutex, and the window class of its main window, by
// which a second installer finds the first.
constexpr const wchar_t* kInstallerInstanceName = L"Leafset{3F9C1E52-0B7D-4A16-9E3C-5D2B8A41C7F0}";
