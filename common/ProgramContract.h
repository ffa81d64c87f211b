#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/KeyDescription.h"

// What a program promises a publisher: the keys it reads, the texts it shows, the places of its
// windows those texts must fit and the pictures it takes. Each program builds its own from the
// numbers its windows lay out with; leafcheck judges a medium by it alone.

// A font of a text's place, at 96 dots per inch.
struct PointFontShape {
    int Tenths;   // of a point
    LONG Weight;  // 0: the face's normal weight
};

// How a place holds a text too long for it.
enum class TextFit {
    ShrunkToBox,    // a title or heading: drawn in a smaller font until its lines fit the box
    Wrapped,        // a message block: wrapped at its width, its lines below the last cut off
    PaintedButton,  // a painted button's caption: one line across the button, cut at both ends
    PushButton,     // a system push button's caption: one line within the edges of its frame
};

// One place of a window and the texts it shows together, one line each.
struct TextPlace {
    std::vector<const wchar_t*> Texts;
    TextFit Fit;
    int Lines;
    PointFontShape Font;
    // The width and height the place gives text in a font of `metrics`, at 96 dots per inch.
    SIZE (*Room)(const TEXTMETRICW& metrics);
    const wchar_t* Description;  // as a report names it: "the install page's title"
};

// A picture a key may name in place of a built-in one.
struct PictureRule {
    const wchar_t* Key;
    SIZE Size;              // the only size the program takes, at 96 dots per inch
    const wchar_t* Instead; // what the user sees when it is not taken
};

struct ProgramContract {
    const wchar_t* Name;              // "installer", as a report's sentences name the program
    std::wstring FailedLoad;          // what the user meets when the program cannot load a file of its own
    std::vector<KeyDescription> Keys; // of its properties file, in the order it reads them
    std::vector<std::wstring> Texts;  // the English wording of every text it looks up
    std::vector<TextPlace> Places;
    PointFontShape OrdinaryFont;      // the window's other text, from which titles and headings stand out
    std::vector<PictureRule> Pictures;
};

// A key the program refuses its file without.
inline bool IsRequired(const KeyDescription& key)
{
    return std::wstring(key.Default) == L"required";
}
