/*
 * Pairs four wincrypt handle types with the call that releases each, and makes a CUniqueHandle of
 * each pair for code that holds a store, message, certificate or chain.
 */
#pragma once

#include <windows.h>

#include <wincrypt.h>

#include "common/UniqueHandle.h"

// Owners of the crypto API's handles that a signature's check holds.

struct CCertificateStoreTraits : CNullHandleTraits<HCERTSTORE> {
    // Flag 0 closes without force: certificate contexts still held from the store stay valid until
    // they are freed themselves.
    static void Close(Handle handle) { CertCloseStore(handle, 0); }
};
struct CCryptMessageTraits : CNullHandleTraits<HCRYPTMSG> {
    static void Close(Handle handle) { CryptMsgClose(handle); }
};
struct CCertificateContextTraits : CNullHandleTraits<PCCERT_CONTEXT> {
    static void Close(Handle handle) { CertFreeCertificateContext(handle); }
};
struct CCertificateChainTraits : CNullHandleTraits<PCCERT_CHAIN_CONTEXT> {
    static void Close(Handle handle) { CertFreeCertificateChain(handle); }
};

using CCertificateStore = CUniqueHandle<CCertificateStoreTraits>;
using CCryptMessage = CUniqueHandle<CCryptMessageTraits>;
using CCertificateContext = CUniqueHandle<CCertificateContextTraits>;
using CCertificateChain = CUniqueHandle<CCertificateChainTraits>;
