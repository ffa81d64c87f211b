#pragma once

#include <string>

namespace leaftest {

// The body of the answer to GET `path` from a server of this machine (127.0.0.1) on `port`, within
// a few seconds; false when there is none or its status is not 200.
bool GetFromLoopback(int port, const std::wstring& path, std::string& body);

}  // namespace leaftest
