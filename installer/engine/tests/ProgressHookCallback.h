#pragma once

#include <cstddef>
#include <functional>

#include "installer/engine/tests/ScriptedCallback.h"

// The scripted callback that also runs one action of the test inside a chosen progress report,
// while the engine waits there: the files can change in the middle of a procedure.
class CProgressHookCallback : public CScriptedCallback {
public:
    // `action` runs inside the `report`-th SetProgress call, counted from 1.
    void AtReport(size_t report, std::function<void()> action);

    void SetProgress(int percent) override;

private:
    size_t m_report = 0;
    std::function<void()> m_action;
};
