/*
 * Logs what the engine asks for and takes each box's answer from a queue, in the order Answer
 * filled it. A box that finds the queue empty is counted and cancelled, so a test does not hang on
 * it.
 */
#include "installer/engine/tests/ScriptedCallback.h"

#include "installer/engine/ShortcutWriter.h"

void CScriptedCallback::Answer(int button, std::function<void()> beforeAnswer)
{
    m_replies.push_back({button, std::move(beforeAnswer)});
}

int CScriptedCallback::ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type)
{
    Messages.push_back({text, caption, type});
    if (m_replies.empty()) {
        ++UnscriptedBoxes;
        return IDCANCEL;
    }
    Reply reply = std::move(m_replies.front());
    m_replies.pop_front();
    if (reply.BeforeAnswer)
        reply.BeforeAnswer();
    return reply.Button;
}

void CScriptedCallback::SetProgress(int percent)
{
    Progress.push_back(percent);
}

HRESULT CScriptedCallback::CreateShortcut(const std::wstring& target, const std::wstring& link)
{
    // Logged before the failure check, so requests made to fail are in Shortcuts too.
    Shortcuts.emplace_back(target, link);
    if (m_failingShortcuts > 0) {
        --m_failingShortcuts;
        return E_FAIL;
    }
    return WriteShortcut(target, link);
}
