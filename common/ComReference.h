#pragma once

// Owns one reference to a COM object and releases it once; it neither copies nor moves.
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
    // Where CoCreateInstance or QueryInterface puts the reference this object then owns.
    void** Receive() { return reinterpret_cast<void**>(&m_pointer); }

private:
    Interface* m_pointer = nullptr;
};
