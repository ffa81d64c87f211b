/*
 * Lets the DLL search tests run leafcheck from a folder they can plant DLLs in. The program is
 * copied into the root of a check fixture, which is both the folder handed to the tests and the
 * medium to be checked.
 */
#include "tests/dllsearch/ProgramUnderTest.h"

#include "checker/tests/CheckFixture.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/ProgramPaths.h"

namespace {

constexpr DWORD kRunLimit = 30000;

class CCheckerUnderTest : public CProgramUnderTest {
public:
    // A constructor cannot return a failure, so the copy's result is kept for Run to report.
    CCheckerUnderTest()
        : m_copied(CopyFileW(leaftest::ToWindowsPath(LEAFTEST_LEAFCHECK_EXE).c_str(), Program().c_str(), FALSE) !=
                   FALSE)
    {
    }

    std::wstring Folder() const override { return m_medium.Root(); }

    testing::AssertionResult Run() override
    {
        if (!m_copied)
            return testing::AssertionFailure() << "leafcheck.exe could not be copied";
        leaftest::CChildProcess checker;
        // The quotes keep a path with blanks together as one argument.
        if (!checker.Start(Program(), L"\"" + m_medium.Root() + L"\""))
            return testing::AssertionFailure() << "leafcheck did not start";
        if (!checker.Wait(kRunLimit))
            return testing::AssertionFailure() << "leafcheck did not end";
        // The medium is clean.
        if (checker.ExitCode() != 0)
            return testing::AssertionFailure() << "leafcheck ended with " << checker.ExitCode();
        return testing::AssertionSuccess();
    }

private:
    std::wstring Program() const { return m_medium.PathOf(L"leafcheck.exe"); }

    // Must stay declared before m_copied, whose initializer already uses it through Program().
    CCheckFixture m_medium;
    bool m_copied;
};

}  // namespace

std::unique_ptr<CProgramUnderTest> CheckerUnderTest()
{
    return std::make_unique<CCheckerUnderTest>();
}
