#pragma once

#include <windows.h>

// Sees every queued message of the loop's thread before it is translated and dispatched.
class CMessageFilter {
public:
    // True when the message was consumed: it is then neither translated nor dispatched.
    virtual bool PreTranslateMessage(MSG& message) = 0;

protected:
    ~CMessageFilter() = default;
};
