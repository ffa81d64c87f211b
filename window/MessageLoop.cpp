/*
 * Pumps the messages of a thread: Run gives an empty queue to the idle handlers, then waits for a
 * message, offers it to the filters and dispatches it when none consumes it. Filters and handlers
 * are called in the order they were added.
 */
#include "window/MessageLoop.h"

#include <algorithm>

void CMessageLoop::AddMessageFilter(CMessageFilter* filter)
{
    m_filters.push_back(filter);
}

void CMessageLoop::RemoveMessageFilter(CMessageFilter* filter)
{
    m_filters.erase(std::remove(m_filters.begin(), m_filters.end(), filter), m_filters.end());
}

void CMessageLoop::AddIdleHandler(CIdleHandler* handler)
{
    m_idleHandlers.push_back(handler);
}

void CMessageLoop::RemoveIdleHandler(CIdleHandler* handler)
{
    m_idleHandlers.erase(std::remove(m_idleHandlers.begin(), m_idleHandlers.end(), handler),
                         m_idleHandlers.end());
}

int CMessageLoop::Run()
{
    MSG message;
    bool idle = true;
    for (;;) {
        // PM_NOREMOVE leaves the message queued for GetMessageW. Idle rounds repeat until a
        // message arrives or no handler wants more.
        while (idle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE))
            idle = RunIdleHandlers();
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(message.wParam);
        // GetMessageW reports an error as -1, which a plain test for nonzero would take for a
        // message.
        if (got == -1)
            return -1;
        if (!PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        idle = true;
    }
}

bool CMessageLoop::PreTranslate(MSG& message) const
{
    // A copy: a filter may remove itself (or another) while it handles the message.
    const std::vector<CMessageFilter*> filters = m_filters;
    // A filter removed during this pass is still called from the copy, so it must live until the
    // pass ends.
    for (CMessageFilter* filter : filters) {
        if (filter->PreTranslateMessage(message))
            return true;
    }
    return false;
}

bool CMessageLoop::RunIdleHandlers() const
{
    const std::vector<CIdleHandler*> handlers = m_idleHandlers;
    bool more = false;
    // OnIdle stands before the || so that a handler runs even when an earlier one already asked
    // for more.
    for (CIdleHandler* handler : handlers)
        more = handler->OnIdle() || more;
    return more;
}
