#pragma once

#include <windows.h>

#include "common/ProgramContract.h"

// Where the installer's pages put their texts and buttons, at 96 dots per inch, and in which fonts.
// The pages lay out with these numbers and leafcheck measures a publisher's translations with them.

// A message block: its first baseline, its columns and how many lines it has below the first.
struct MessageBlock {
    int Baseline;
    int Left;
    int Right;
    int FurtherLines;
};

namespace InstallerGeometry {

// Every page fills the window: this size at 96 dots per inch.
constexpr SIZE kPageSize{590, 407};

// The text column right of the side art, shared by the title and the messages.
constexpr int kTextLeft = 212;
constexpr int kTextRight = 556;
// The title's two lines stand between these, above the dotted rule.
constexpr int kTitleTop = 20;
constexpr int kTitleBottom = 67;

constexpr MessageBlock kProgressMessage{110, kTextLeft, kTextRight, 3};
constexpr MessageBlock kConfirmationMessage{110, kTextLeft, kTextRight, 1};
// The manual's name and size, indented below the confirmation's message.
constexpr MessageBlock kConfirmationDetails{202, 228, kTextRight, 1};
constexpr MessageBlock kCompletionMessage{110, kTextLeft, kTextRight, 1};

// A painted button: one cell of its art.
constexpr SIZE kButtonSize{135, 36};
// The top left corners of the pages' buttons: a page's second choice (Cancel) on the left, its
// action (Uninstall, OK) on the right.
constexpr POINT kLeftButton{212, 346};
constexpr POINT kRightButton{423, 346};

constexpr PointFontShape kTitleFont{160, FW_BOLD};
constexpr PointFontShape kBodyFont{120, 0};
constexpr PointFontShape kButtonFont{120, FW_BOLD};

}  // namespace InstallerGeometry

// A block whose first baseline is at `baseline`, with room for `furtherLines` lines below the
// first (all in pixels of the page).
inline RECT MessageBlockRect(const TEXTMETRICW& bodyFont, int baseline, int left, int right, int furtherLines)
{
    const int lineStep = bodyFont.tmHeight + bodyFont.tmExternalLeading;
    return RECT{left, baseline - bodyFont.tmAscent, right, baseline + furtherLines * lineStep + bodyFont.tmDescent};
}
