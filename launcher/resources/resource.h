#pragma once

// The window title and the program's icon (the first, which Explorer shows for the file).
#define IDR_MAINFRAME 128

// At 100 %; the same id + 10 holds it at 150 % and id + 20 at 200 % (LoadArt).
#define IDB_BACKGROUND 201
