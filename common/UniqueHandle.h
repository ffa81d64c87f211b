#pragma once

#include <utility>

// Owns one handle and closes it once. It moves but does not copy, so nothing is closed twice.
// Traits says what the handle is and how it ends:
//   using Handle = ...;                 the handle type
//   static Handle Invalid();            the value an empty owner holds
//   static bool IsValid(Handle);        false for every value that is no handle
//   static void Close(Handle);          called once for each valid handle
template <typename Traits>
class CUniqueHandle {
public:
    using Handle = typename Traits::Handle;

    CUniqueHandle() = default;
    explicit CUniqueHandle(Handle handle) : m_handle(handle) {}
    ~CUniqueHandle() { Reset(); }

    CUniqueHandle(const CUniqueHandle&) = delete;
    CUniqueHandle& operator=(const CUniqueHandle&) = delete;
    CUniqueHandle(CUniqueHandle&& other) noexcept : m_handle(other.Release()) {}
    CUniqueHandle& operator=(CUniqueHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    Handle Get() const { return m_handle; }
    bool IsValid() const { return Traits::IsValid(m_handle); }
    explicit operator bool() const { return IsValid(); }

    // Closes the handle owned so far and owns the given one.
    void Reset(Handle handle = Traits::Invalid())
    {
        if (Traits::IsValid(m_handle))
            Traits::Close(m_handle);
        m_handle = handle;
    }

    // Gives the handle up without closing it; the caller closes it.
    Handle Release() { return std::exchange(m_handle, Traits::Invalid()); }

    // For a function that returns its handle through a pointer: closes the handle owned so far and
    // gives the place where the new one is to be written.
    Handle* Receive()
    {
        Reset();
        return &m_handle;
    }

private:
    Handle m_handle = Traits::Invalid();
};

// The part of a Traits for handles that null is the only failure value of; a Traits adds Close.
template <typename Type>
struct CNullHandleTraits {
    using Handle = Type;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle handle) { return handle != nullptr; }
};
