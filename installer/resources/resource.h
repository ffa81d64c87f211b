#pragma once

// The window title and the program's icon (the first, which Explorer shows for the file).
#define IDR_MAINFRAME 128

// Each picture at 100 %; the same id + 10 holds it at 150 % and id + 20 at 200 % (LoadArt).
#define IDB_INSTALL_ART 201
#define IDB_UNINSTALL_ART 202
#define IDB_PROGRESS_FRAME 203
#define IDB_PROGRESS_SLICE 204
#define IDB_BUTTON_GREY 205
#define IDB_BUTTON_GREEN 206
