/*
 * Inserts the scale suffix before the extension, or at the end when the last dot belongs to a
 * folder: at 144, "a.b\side" gives "a.b\side.scale-150".
 */
#include "common/ScaledPictureFile.h"

std::wstring ScaledPictureFile(const std::wstring& path, int artDotsPerInch)
{
    if (artDotsPerInch != 144 && artDotsPerInch != 192)
        return path;
    const size_t name = path.find_last_of(L"\\/");
    const size_t dot = path.find_last_of(L'.');
    const size_t end = dot != std::wstring::npos && (name == std::wstring::npos || dot > name) ? dot : path.size();
    return path.substr(0, end) + (artDotsPerInch == 144 ? L".scale-150" : L".scale-200") + path.substr(end);
}
