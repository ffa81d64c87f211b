#include "installer/engine/ShortcutWriter.h"

#include <objbase.h>
#include <shlobj.h>

#include "common/PathHelpers.h"

namespace {

// Owns one reference to a COM object.
template <class Interface>
class CComReference {
public:
    CComReference() = default;
    ~CComReference()
    {
        if (m_pointer != nullptr)
            m_pointer->Release();
    }

    CComReference(const CComReference&) = delete;
    CComReference& operator=(const CComReference&) = delete;

    Interface* operator->() const { return m_pointer; }
    void** Receive() { return reinterpret_cast<void**>(&m_pointer); }

private:
    Interface* m_pointer = nullptr;
};

}  // namespace

HRESULT WriteShortcut(const std::wstring& target, const std::wstring& link)
{
    CComReference<IShellLinkW> shellLink;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, shellLink.Receive());
    if (FAILED(result))
        return result;

    CComReference<IPersistFile> file;
    result = shellLink->QueryInterface(IID_IPersistFile, file.Receive());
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
