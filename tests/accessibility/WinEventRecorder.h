#pragma once

#include <windows.h>

#include <vector>

// The accessibility events (WinEvents) of other processes' objects, as assistive technology in
// this process receives them: out of context, through the messages of the thread that made the
// recorder. One recorder at a time.
class CWinEventRecorder {
public:
    struct Event {
        DWORD event;
        HWND window;
        LONG object;
        LONG child;
    };

    CWinEventRecorder();
    ~CWinEventRecorder();
    CWinEventRecorder(const CWinEventRecorder&) = delete;
    CWinEventRecorder& operator=(const CWinEventRecorder&) = delete;

    bool Hooked() const { return m_hook != nullptr; }

    // Forgets the events received so far.
    void Clear();
    // True once `event` has come for the client object of `window` (OBJID_CLIENT, CHILDID_SELF)
    // since the last Clear, within the limit; handles the thread's messages meanwhile.
    bool WaitFor(DWORD event, HWND window, DWORD milliseconds);

private:
    static void CALLBACK Receive(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                 DWORD thread, DWORD time);

    HWINEVENTHOOK m_hook = nullptr;
    std::vector<Event> m_events;
};
