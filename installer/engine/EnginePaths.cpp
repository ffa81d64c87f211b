#include "installer/engine/EnginePaths.h"

#include "common/PathHelpers.h"
#include "installer/engine/CanonicalPath.h"

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

}  // namespace

std::wstring JoinBelow(const std::wstring& root, const std::wstring& relative)
{
    if (root.empty())
        return std::wstring();
    const std::wstring joined = CombinePath(root, relative);
    if (!joined.empty())
        return joined;
    // Past the shell's limit the join goes through the canonical form, which takes the long form's
    // lengths. A text rooted at a drive's root (\a) names no place below `root`.
    const bool absolute = (relative.size() >= 3 && relative[1] == L':' && IsSeparator(relative[2])) ||
                          (relative.size() >= 2 && IsSeparator(relative[0]) && IsSeparator(relative[1]));
    if (absolute)
        return CanonicalPath(relative);
    if (!relative.empty() && IsSeparator(relative[0]))
        return std::wstring();
    return CanonicalPath(relative.empty() ? root : root + L"\\" + relative);
}
