#pragma once

#include "common/UniqueHandle.h"

template <class Interface>
struct CComReferenceTraits : CNullHandleTraits<Interface*> {
    static void Close(Interface* pointer) { pointer->Release(); }
};

// Owns one reference to a COM object and releases it once. Receive() gives an Interface**, which
// does not convert to void**: CoCreateInstance and QueryInterface take it only through
// IID_PPV_ARGS, so the interface id always matches the type.
template <class Interface>
class CComReference : public CUniqueHandle<CComReferenceTraits<Interface>> {
public:
    Interface* operator->() const { return this->Get(); }
};
