/*
 * Loads a shortcut file through the shell's link object and copies out two of its fields. Any
 * failing step returns the content with Read still false and both strings empty.
 */
#include "tests/driver/ReadShortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "common/ComReference.h"

ShortcutContent ReadShortcut(const std::wstring& link)
{
    ShortcutContent content;
    CComReference<IShellLinkW> shellLink;
    CComReference<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(shellLink.Receive()))) ||
        FAILED(shellLink->QueryInterface(IID_PPV_ARGS(file.Receive()))) ||
        FAILED(file->Load(link.c_str(), STGM_READ)))
        return content;
    wchar_t target[MAX_PATH] = {};
    wchar_t folder[MAX_PATH] = {};
    // SLGP_RAWPATH gives the target as stored, with environment variables left unexpanded.
    if (FAILED(shellLink->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
        FAILED(shellLink->GetWorkingDirectory(folder, MAX_PATH)))
        return content;
    // Set only once both queries have succeeded, so a half-read link never counts as read.
    content.Read = true;
    content.Target = target;
    content.WorkingFolder = folder;
    return content;
}
