#pragma once

#include <windows.h>

// The installer's private messages between its pages, its view and the worker thread.
constexpr UINT WM_NEXT_PAGE = WM_USER + 1;        // page -> view: move on to the next page
constexpr UINT WM_SET_PROGRESS = WM_USER + 2;     // worker -> page: wParam percent
constexpr UINT WM_CREATE_SHORTCUT = WM_USER + 3;  // worker -> page: wParam target, lParam link; HRESULT
constexpr UINT WM_WORKER_DONE = WM_USER + 4;      // worker -> page: wParam InstallResult

// The view's timer of the alive reports to the caller window.
constexpr UINT_PTR kAliveTimerId = 1024;
