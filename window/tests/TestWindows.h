#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "window/Window.h"

// A window of its own class that logs every message and lets a test answer chosen ones.
class CRecordingWindow : public CWindow {
public:
    struct Entry {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool bound;  // FromHandle found this object while the message was handled
    };

    std::vector<Entry> log;
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> answer;

    bool Received(UINT message) const
    {
        for (const Entry& entry : log) {
            if (entry.message == message)
                return true;
        }
        return false;
    }

protected:
    CWindowClass& WindowClass() override
    {
        static CWindowClass windowClass =
            CWindowClass::Own(L"", CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), IDC_ARROW);
        return windowClass;
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        log.push_back({message, wParam, lParam, FromHandle(Handle()) == this});
        if (answer && answer(message, wParam, lParam, result))
            return true;
        return CWindow::OnMessage(message, wParam, lParam, result);
    }
};

inline RECT MakeRect(int left, int top, int right, int bottom)
{
    return RECT{left, top, right, bottom};
}
