#include "checker/CheckPicture.h"

#include <windows.h>

#include "checker/CheckedFile.h"
#include "common/PathHelpers.h"
#include "window/GdiObject.h"
#include "window/PictureFile.h"

void CheckPictureKey(const CPropertiesSource& source, const std::wstring& name, const std::wstring& folder,
                     const std::wstring& key, int width, int height, const std::wstring& shows,
                     CCheckReport& report)
{
    const std::wstring value = source.Map().Get(key);
    if (value.empty())
        return;
    const size_t line = source.LineOf(key);
    const std::wstring path = SettingPath(folder, value);
    // Read as the programs read it, so that the verdict is what they draw.
    const CBitmap bitmap = LoadPictureFile(path);
    std::wstring problem;
    BITMAP size{};
    if (path.empty() || !FileExists(path) || IsDirectory(path))
        problem = L"does not exist";
    else if (!bitmap || !GetObjectW(bitmap.Get(), sizeof size, &size))
        problem = L"is not a BMP picture the programs can load";
    else if (size.bmWidth != width || size.bmHeight != height)
        problem = L"is " + std::to_wstring(size.bmWidth) + L" x " + std::to_wstring(size.bmHeight) +
                  L" pixels, not " + std::to_wstring(width) + L" x " + std::to_wstring(height);
    if (!problem.empty())
        report.Add(name, line, Severity::Warning, key + L" " + Quoted(value) + L" " + problem + L": " + shows);
}
