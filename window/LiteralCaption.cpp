/*
 * Doubles each '&' of a text: "Save & Exit" becomes "Save && Exit".
 */
#include "window/LiteralCaption.h"

std::wstring LiteralCaption(const std::wstring& text)
{
    std::wstring caption;
    caption.reserve(text.size());
    for (const wchar_t character : text) {
        if (character == L'&')
            caption += L'&';
        caption += character;
    }
    return caption;
}
