/*
 * Creates a shell link object, sets its target and working folder, and saves it to disk, returning
 * the first COM failure as it came.
 */
#include "installer/engine/ShortcutWriter.h"

#include <objbase.h>
#include <shlobj.h>

#include "common/ComReference.h"
#include "common/PathHelpers.h"

HRESULT WriteShortcut(const std::wstring& target, const std::wstring& link)
{
    CComReference<IShellLinkW> shellLink;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(shellLink.Receive()));
    if (FAILED(result))
        return result;

    // The same object saves itself through this second interface, so target and working folder
    // must be set before Save.
    CComReference<IPersistFile> file;
    result = shellLink->QueryInterface(IID_PPV_ARGS(file.Receive()));
    if (FAILED(result))
        return result;

    result = shellLink->SetPath(target.c_str());
    if (FAILED(result))
        return result;
    result = shellLink->SetWorkingDirectory(ParentPath(target).c_str());
    if (FAILED(result))
        return result;
    return file->Save(link.c_str(), FALSE);
}
