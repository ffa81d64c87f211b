#pragma once

// The window title and the program's icon (the first, which Explorer shows for the file).
#define IDR_MAINFRAME 128

#define IDB_BACKGROUND 201
