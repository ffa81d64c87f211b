#pragma once

#include <windows.h>

// The keyboard of a window that holds controls without being a dialog box, for a message filter:
// Tab and Shift+Tab move the focus between `container`'s tab stops, from the first (or the last)
// while the focus rests on the container itself or outside it; Enter sends `container` the click
// of `defaultButtonId`, Esc the click of `escapeButtonId` (0: Esc is left to the focused window).
// True when `message` was consumed.
bool HandleDialogKeys(HWND container, const MSG& message, int defaultButtonId, int escapeButtonId);
