/*
 * Registers an extension and its open command under HKEY_CLASSES_ROOT, and deletes both keys with
 * the object.
 */
#include "launcher/tests/DocumentType.h"

#include <windows.h>

namespace {

bool SetDefaultValue(const std::wstring& key, const std::wstring& value)
{
    // The size of a REG_SZ value is in bytes and includes the terminating null, hence the + 1.
    return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)))
        == ERROR_SUCCESS;
}

}

CDocumentType::CDocumentType(const std::wstring& program)
    : m_extension(L".leaf" + std::to_wstring(GetCurrentProcessId())), m_typeName(L"LeafTest" + m_extension)
{
    m_registered = SetDefaultValue(m_extension, m_typeName)
        && SetDefaultValue(m_typeName + L"\\shell\\open\\command", L"\"" + program + L"\" \"%1\"");
}

CDocumentType::~CDocumentType()
{
    // Runs after a partly failed registration too, so missing keys are ignored.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, m_extension.c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, m_extension.c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, m_typeName.c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, m_typeName.c_str());
}
