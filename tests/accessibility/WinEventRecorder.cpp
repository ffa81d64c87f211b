/*
 * Collects WinEvents from other processes in a vector and lets a caller wait for a particular one.
 * The hook calls the static Receive, which reaches the current recorder's vector through g_events;
 * WaitFor searches that vector while messages are handled.
 */
#include "tests/accessibility/WinEventRecorder.h"

#include "tests/driver/Wait.h"

namespace {

// Where the recorder keeps its events: the hook's procedure has no context of its own.
std::vector<CWinEventRecorder::Event>* g_events = nullptr;

} // namespace

CWinEventRecorder::CWinEventRecorder()
{
    // Set before the hook exists, so that Receive has a place for the first event.
    g_events = &m_events;
    m_hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, &CWinEventRecorder::Receive, 0,
                             0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
}

CWinEventRecorder::~CWinEventRecorder()
{
    // Unhooked before the pointer is reset and m_events goes away.
    if (m_hook)
        UnhookWinEvent(m_hook);
    g_events = nullptr;
}

void CWinEventRecorder::Clear()
{
    // What has arrived by now goes too.
    leaftest::PumpMessages();
    m_events.clear();
}

// Events stay in the list after a match, so one that came before this call also counts; call Clear
// before the action whose event is awaited.
bool CWinEventRecorder::WaitFor(DWORD event, HWND window, DWORD milliseconds)
{
    return leaftest::WaitUntil(
        [&] {
            for (const Event& received : m_events) {
                if (received.event == event && received.window == window && received.object == OBJID_CLIENT
                    && received.child == CHILDID_SELF)
                    return true;
            }
            return false;
        },
        milliseconds);
}

void CALLBACK CWinEventRecorder::Receive(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                         DWORD)
{
    if (g_events)
        g_events->push_back(Event{event, window, object, child});
}
