/*
 * Puts the long-form prefix before a canonical path.
 */
#include "installer/engine/LongPath.h"

#include "installer/engine/CanonicalPath.h"

std::wstring LongPath(const std::wstring& path)
{
    const std::wstring canonical = CanonicalPath(path);
    if (canonical.empty())
        return path;
    // \\server\share becomes \\?\UNC\server\share, so its two leading backslashes are dropped.
    if (canonical.compare(0, 2, L"\\\\") == 0)
        return L"\\\\?\\UNC\\" + canonical.substr(2);
    return L"\\\\?\\" + canonical;
}
