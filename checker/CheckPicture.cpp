/*
 * Checks the pictures that a settings or configuration file names, by loading them with the
 * programs' own LoadPictureFile. CheckPictureKey judges whether a picture can be used at its size,
 * then adds the warning about alpha that AlphaProblem words. CheckHeadingContrast measures the
 * background under the launcher's heading.
 */
#include "checker/CheckPicture.h"

#include <windows.h>

#include "checker/CheckedFile.h"
#include "checker/PictureContent.h"
#include "common/PathHelpers.h"
#include "launcher/contract/LauncherGeometry.h"
#include "launcher/engine/LauncherConfigurationKeys.h"
#include "window/GdiObject.h"
#include "window/PictureFile.h"

namespace {

// The WCAG's least contrast for text that is neither large nor bold at 14 points.
const double kLegibleContrast = 4.5;

}  // namespace

void CheckPictureKey(const CPropertiesSource& source, const std::wstring& name, const std::wstring& folder,
                     const PictureRule& rule, CCheckReport& report)
{
    const std::wstring key = rule.Key;
    const int width = rule.Size.cx;
    const int height = rule.Size.cy;
    const std::wstring value = source.Map().Get(key);
    // The picture is optional, so a key that is missing or empty is no finding.
    if (value.empty())
        return;
    const size_t line = source.LineOf(key);
    const std::wstring path = SettingPath(folder, value);
    // Read as the programs read it, so that the verdict is what they draw.
    const CBitmap bitmap = LoadPictureFile(path);
    std::wstring problem;
    BITMAP size{};
    // The order matters: each test relies on the ones before it, and `size` is filled by
    // GetObjectW before its width and height are compared. A picture of 600 x 400 under a rule of
    // 640 x 480 ends as "is 600 x 400 pixels, not 640 x 480".
    if (path.empty() || !FileExists(path) || IsDirectory(path))
        problem = L"does not exist";
    else if (!bitmap || !GetObjectW(bitmap.Get(), sizeof size, &size))
        problem = L"is not a BMP picture the programs can load";
    else if (size.bmWidth != width || size.bmHeight != height)
        problem = L"is " + std::to_wstring(size.bmWidth) + L" x " + std::to_wstring(size.bmHeight) +
                  L" pixels, not " + std::to_wstring(width) + L" x " + std::to_wstring(height);
    if (!problem.empty()) {
        report.Add(name, line, Severity::Warning, key + L" " + Quoted(value) + L" " + problem + L": " + rule.Instead);
        return;
    }
    // Reached only by a picture that loads at the right size, so one key gets at most one warning
    // here.
    const std::wstring alpha = AlphaProblem(path);
    if (!alpha.empty())
        report.Add(name, line, Severity::Warning, key + L" " + Quoted(value) + L" " + alpha);
}

void CheckHeadingContrast(const CPropertiesSource& source, const std::wstring& name, const std::wstring& medium,
                          CCheckReport& report)
{
    const std::wstring value = source.Map().Get(kBackgroundFileKey);
    const CBitmap bitmap = value.empty() ? CBitmap() : LoadPictureFile(SettingPath(medium, value), kBackgroundWidth,
                                                                        kBackgroundHeight);
    // Without a loaded picture there is nothing to measure, and this check stays silent.
    if (!bitmap)
        return;
    const RECT& heading = LauncherGeometry::kHeadingBox;
    const double contrast = BlackTextContrast(bitmap.Get(), heading);
    // A contrast of exactly 4.5 still passes.
    if (contrast >= kLegibleContrast)
        return;
    wchar_t ratio[16] = {};
    // By the WCAG's formula a contrast lies between 1 and 21, so the text, such as "3.2" or
    // "21.0", fits the buffer easily.
    swprintf(ratio, 16, L"%.1f", contrast);
    report.Add(name, source.LineOf(kBackgroundFileKey), Severity::Warning,
               std::wstring(kBackgroundFileKey) + L" " + Quoted(value) + L" is too dark under the launcher's heading (x " +
                   std::to_wstring(heading.left) + L" to " + std::to_wstring(heading.right) + L", y " +
                   std::to_wstring(heading.top) + L" to " + std::to_wstring(heading.bottom) +
                   L"): the black heading has a contrast of " + ratio +
                   L":1 against it, where text needs at least 4.5:1 to be read easily");
}

std::wstring AlphaProblem(const std::wstring& path)
{
    const size_t transparent = TransparentPixels(path);
    // Callers take the empty string as the sign that there is nothing to warn of.
    if (transparent == 0)
        return std::wstring();
    return L"has an alpha channel that makes " + std::to_wstring(transparent) +
           L" of its pixels transparent or partly so, which the programs do not use: they draw every pixel "
           L"opaque, in the colour it holds";
}
