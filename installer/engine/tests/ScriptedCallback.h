#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "installer/engine/InstallerCallback.h"

// Stands in for the installer's page: records every message box, progress value and shortcut
// request, and answers the boxes from a script. Shortcuts are written on the calling thread.
class CScriptedCallback : public CInstallerCallback {
public:
    struct Message {
        std::wstring Text;
        std::wstring Caption;
        UINT Type;
    };

    // The next box is answered with `button`; `beforeAnswer` runs first, while the engine waits,
    // and may change the files.
    void Answer(int button, std::function<void()> beforeAnswer = nullptr);
    // The next `count` shortcut requests fail without writing anything.
    void FailShortcuts(int count) { m_failingShortcuts = count; }

    int ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type) override;
    void SetProgress(int percent) override;
    HRESULT CreateShortcut(const std::wstring& target, const std::wstring& link) override;

    std::vector<Message> Messages;
    std::vector<int> Progress;
    std::vector<std::pair<std::wstring, std::wstring>> Shortcuts;  // (target, link)
    int UnscriptedBoxes = 0;  // boxes shown after the script ran out; answered with Cancel

private:
    struct Reply {
        int Button;
        std::function<void()> BeforeAnswer;
    };
    std::deque<Reply> m_replies;
    int m_failingShortcuts = 0;
};
