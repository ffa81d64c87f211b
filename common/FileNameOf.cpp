/*
 * Cuts a path behind its last separator of either kind.
 */
#include "common/FileNameOf.h"

std::wstring FileNameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}
