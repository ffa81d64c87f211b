// Compiled into every test program that shows windows or runs the programs (leaf_add_gtest's
// DESKTOP): before the first test it checks that windows can be made here at all. Without the
// display and Wine session that ./dev test starts, every test would otherwise fail far from the
// cause, on a window that never appeared.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

class CDesktopSessionCheck : public testing::Environment {
public:
    void SetUp() override
    {
        const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                           GetModuleHandleW(nullptr), nullptr);
        if (probe) {
            DestroyWindow(probe);
            return;
        }
        // GoogleTest would report the tests as skipped after a failed set-up, which CTest counts as
        // passed: the program ends as a failure instead.
        std::printf("This test shows windows and needs a display and the build's Wine session, and no window "
                    "can be made here: run it through ./dev test -R <name>, which starts both.\n");
        std::fflush(stdout);
        std::exit(1);
    }
};

testing::Environment* const registered = testing::AddGlobalTestEnvironment(new CDesktopSessionCheck);

}  // namespace
