/*
 * Reads and writes small UTF-8 files and makes folder links, taking the attributes found on disk
 * as proof that a link exists.
 */
#include "installer/engine/tests/TestFiles.h"

#include "tests/driver/UnixCommand.h"

namespace {

// SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE, newer than the toolchain's headers.
const DWORD kAllowUnprivilegedLink = 0x2;

bool IsLink(DWORD attributes)
{
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass for a link.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

bool WriteTextFile(const std::wstring& path, const std::wstring& text)
{
    return leaftest::WriteBytes(path, leaftest::ToUtf8(text));
}

std::wstring ReadTextFile(const std::wstring& path)
{
    std::string bytes;
    // A file that cannot be read gives the same empty text as an empty file.
    return leaftest::ReadBytes(path, bytes) ? leaftest::FromUtf8(bytes) : std::wstring();
}

DWORD Attributes(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str());
}

bool MakeFolderLink(const std::wstring& link, const std::wstring& target, std::string& why)
{
    // The call's result is not used; the attributes read next decide.
    CreateSymbolicLinkW(link.c_str(), target.c_str(),
                        SYMBOLIC_LINK_FLAG_DIRECTORY | kAllowUnprivilegedLink);
    if (IsLink(Attributes(link)))
        return true;

    const std::string unixTarget = leaftest::UnixPath(target);
    // The link does not exist yet, so its path needs another helper than the target's.
    const std::string unixLink = leaftest::UnixPathOfNewEntry(link);
    if (unixTarget.empty() || unixLink.empty()) {
        why = "CreateSymbolicLinkW made no link and this is not Wine (no wine_get_unix_file_name)";
        return false;
    }
    if (!leaftest::RunUnixProgram({"/bin/ln", "-s", unixTarget, unixLink})) {
        why = "neither CreateSymbolicLinkW nor /bin/ln through __wine_unix_spawnvp made a link";
        return false;
    }
    if (!IsLink(Attributes(link))) {
        why = "the Unix link is not listed as a reparse point";
        return false;
    }
    return true;
}
