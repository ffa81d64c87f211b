#pragma once

#include <windows.h>

#include <vector>

#include "window/IdleHandler.h"
#include "window/MessageFilter.h"

// The message loop of one thread: filters first, then translate and dispatch; idle handlers
// while the queue is empty. Filters and handlers are lent, never owned.
class CMessageLoop {
public:
    void AddMessageFilter(CMessageFilter* filter);
    void RemoveMessageFilter(CMessageFilter* filter);
    void AddIdleHandler(CIdleHandler* handler);
    void RemoveIdleHandler(CIdleHandler* handler);

    // Runs until WM_QUIT and returns its exit code (the wParam).
    int Run();

private:
    bool PreTranslate(MSG& message) const;
    bool RunIdleHandlers() const;

    std::vector<CMessageFilter*> m_filters;
    std::vector<CIdleHandler*> m_idleHandlers;
};
