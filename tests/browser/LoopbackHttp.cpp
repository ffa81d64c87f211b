/*
 * Fetches one small answer over plain HTTP with synchronous WinHTTP calls. Session, connection and
 * request each depend on the one before, and their handles close in reverse order on every return.
 */
#include "tests/browser/LoopbackHttp.h"

#include <windows.h>

#include <winhttp.h>

#include "common/UniqueHandle.h"

namespace {

struct CInternetTraits : CNullHandleTraits<HINTERNET> {
    static void Close(HINTERNET handle) { WinHttpCloseHandle(handle); }
};
using CInternetHandle = CUniqueHandle<CInternetTraits>;

// Milliseconds, applied separately to resolving, connecting, sending and receiving, so a whole
// call can take longer than three seconds.
const int kTimeout = 3000;

}  // namespace

namespace leaftest {

bool GetFromLoopback(int port, const std::wstring& path, std::string& body)
{
    body.clear();
    // No proxy is used, so a proxy set on the machine cannot take the request.
    const CInternetHandle session(
        WinHttpOpen(L"leaftest", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session || !WinHttpSetTimeouts(session.Get(), kTimeout, kTimeout, kTimeout, kTimeout))
        return false;
    const CInternetHandle connection(WinHttpConnect(session.Get(), L"127.0.0.1", static_cast<INTERNET_PORT>(port), 0));
    if (!connection)
        return false;
    const CInternetHandle request(WinHttpOpenRequest(connection.Get(), L"GET", path.c_str(), nullptr,
                                                     WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, 0));
    if (!request || !WinHttpSendRequest(request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.Get(), nullptr))
        return false;
    DWORD status = 0;
    DWORD size = sizeof(status);
    // The number flag makes WinHTTP write the status as a DWORD instead of text.
    if (!WinHttpQueryHeaders(request.Get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) ||
        status != 200)
        return false;
    for (;;) {
        char chunk[4096];
        DWORD read = 0;
        // A failure here can leave part of the answer in body, so the caller must heed the result.
        if (!WinHttpReadData(request.Get(), chunk, sizeof(chunk), &read))
            return false;
        // A successful read of zero bytes marks the end of the answer.
        if (read == 0)
            return true;
        body.append(chunk, read);
    }
}

}  // namespace leaftest
