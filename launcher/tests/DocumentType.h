#pragma once

#include <string>

// A file type of this test process, registered while the object lives: files ending in
// Extension() open with `program` "%1". It goes to HKEY_CLASSES_ROOT, as Wine's shell reads no
// per-user classes; the tests run in a Wine prefix of their own.
class CDocumentType {
public:
    explicit CDocumentType(const std::wstring& program);
    ~CDocumentType();
    CDocumentType(const CDocumentType&) = delete;
    CDocumentType& operator=(const CDocumentType&) = delete;

    bool Registered() const { return m_registered; }
    // Tests run in parallel: each process has an extension of its own.
    const std::wstring& Extension() const { return m_extension; }

private:
    std::wstring m_extension;
    std::wstring m_typeName;
    bool m_registered = false;
};
