#pragma once

// The window title; the frame looks under the same id for a menu and accelerators (none exist).
#define IDR_MAINFRAME 128

#define IDB_BACKGROUND 201
