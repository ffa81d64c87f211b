/*
 * Takes the installer through an install and then an uninstall of one small manual on a scratch
 * medium, and returns the first failure as a GoogleTest result. Each phase starts its own
 * CRunningInstaller, waits for it to end with code 0 and then looks at the desktop shortcut, which
 * must exist after the install and be gone after the uninstall. The uninstall needs what the
 * install left, so the order is fixed.
 */
#include "tests/dllsearch/ProgramUnderTest.h"

#include "installer/tests/InstallerMedium.h"
#include "installer/tests/RunningInstaller.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"

namespace {

// `run` only names the phase in the message. The exit code is looked at after the wait has
// succeeded, so a run that outlasts kStartLimit is reported as not ended.
testing::AssertionResult EndsWithZero(CRunningInstaller& installer, const char* run)
{
    DWORD exitCode = 0;
    if (!installer.WaitForExit(exitCode, kStartLimit))
        return testing::AssertionFailure() << run << " did not end";
    if (exitCode != 0)
        return testing::AssertionFailure() << run << " ended with " << exitCode;
    return testing::AssertionSuccess();
}

class CInstallerUnderTest : public CProgramUnderTest {
public:
    // A constructor cannot return a failure, so m_written keeps it for Run. The manual file is not
    // attempted when Write fails.
    CInstallerUnderTest()
        : m_written(m_medium.Write() && m_medium.WriteManualFile(L"index.html", "<html>Guide</html>"))
    {
    }

    std::wstring Folder() const override { return m_medium.Folder().Path(); }

    testing::AssertionResult Run() override
    {
        if (!m_written)
            return testing::AssertionFailure() << "the medium could not be written";
        testing::AssertionResult installed = Install();
        // A failed install is returned with its own message, and the uninstall is skipped.
        return installed ? Uninstall() : installed;
    }

private:
    // Copies the manual and writes the shortcuts through the shell's COM objects.
    testing::AssertionResult Install()
    {
        CRunningInstaller installer;
        if (!installer.Start(m_medium, L"install"))
            return testing::AssertionFailure() << "install did not start";
        testing::AssertionResult ended = EndsWithZero(installer, "install");
        // Looked at only after a clean end, so that a bad exit code keeps its own message.
        if (ended && !leaftest::PathExists(m_medium.DesktopShortcut()))
            return testing::AssertionFailure() << "install wrote no desktop shortcut";
        return ended;
    }

    // Confirms with Enter on the first page and leaves with Enter on the last.
    testing::AssertionResult Uninstall()
    {
        CRunningInstaller installer;
        if (!installer.Start(m_medium, L"uninstall") || !installer.WaitForMainWindow() ||
            !installer.WaitForPageWith(L"Start this manual uninstalling."))
            return testing::AssertionFailure() << "uninstall showed no confirmation";
        // The same key starts the work and closes the last page, so the completion text must
        // appear between the two presses.
        if (!leaftest::PressKey(installer.MainWindow(), VK_RETURN) ||
            !installer.WaitForPageWith(L"Manual uninstalling completed.") ||
            !leaftest::PressKey(installer.MainWindow(), VK_RETURN))
            return testing::AssertionFailure() << "uninstall did not complete";
        testing::AssertionResult ended = EndsWithZero(installer, "uninstall");
        if (ended && leaftest::PathExists(m_medium.DesktopShortcut()))
            return testing::AssertionFailure() << "uninstall left the desktop shortcut";
        return ended;
    }

    // Must stay declared before m_written, whose initializer already writes through it.
    CInstallerMedium m_medium;
    bool m_written;
};

}  // namespace

std::unique_ptr<CProgramUnderTest> InstallerUnderTest()
{
    return std::make_unique<CInstallerUnderTest>();
}
