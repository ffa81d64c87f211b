/*
 * Drives the launcher through one session on a scratch medium: choose the language, open its
 * document, install, and leave with Esc. The constructor prepares a medium with one language and a
 * document type that opens with a copy of the recording program, whose log shows that it was
 * started. Run performs the steps in a fixed order, waits up to kWait for the effect of each one,
 * since it appears in another process, and returns the first failure.
 */
#include "tests/dllsearch/ProgramUnderTest.h"

#include "launcher/tests/DocumentType.h"
#include "launcher/tests/FixtureMedium.h"
#include "launcher/tests/RunningLauncher.h"
#include "launcher/ui/LauncherView.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"

namespace {

constexpr DWORD kWait = CRunningLauncher::kWait;

class CLauncherUnderTest : public CProgramUnderTest {
public:
    // The document opens with a copy of the recording program; the installer is another.
    CLauncherUnderTest()
        : m_viewer(m_medium.PathOf(L"Viewer\\Viewer.exe")),
          m_copied(m_medium.Folder().Copy(m_medium.RecordingProgram(), L"Viewer\\Viewer.exe")),
          m_type(m_viewer)
    {
        // The chain stops at the first failure. The language entry and the written document both
        // use "Manual" plus the registered extension, so the two names must stay equal for Open to
        // find the file.
        m_written = m_copied && m_type.Registered() &&
                    m_medium.WriteLanguages({L"English"}, L"Languages_English.DocumentFile=Manual" +
                                                              m_type.Extension() + L"\n") &&
                    m_medium.WriteText(L"Manual" + m_type.Extension(), L"manual");
    }

    std::wstring Folder() const override { return m_medium.Folder().Path(); }

    testing::AssertionResult Run() override
    {
        if (!m_written)
            return testing::AssertionFailure() << "the medium could not be written";
        CRunningLauncher launcher(m_medium);
        if (!launcher.Window())
            return testing::AssertionFailure() << "start showed no window";
        // Row 0 is the only language written. Open becoming enabled shows that the launcher has
        // taken the choice, so the click on it below is not too early.
        if (!launcher.ClickRow(0) ||
            !leaftest::WaitUntil([&] { return launcher.IsEnabled(CLauncherView::kOpenId); }, kWait))
            return testing::AssertionFailure() << "the language could not be chosen";

        // Open goes through the shell's ShellExecute.
        if (!launcher.ClickControl(CLauncherView::kOpenId) ||
            !leaftest::WaitUntil([&] { return !ReadTextFile(m_viewer + L".log").empty(); }, kWait))
            return testing::AssertionFailure() << "Open did not open the document";

        // The installer's completion shows a message box.
        if (!launcher.ClickControl(CLauncherView::kInstallId))
            return testing::AssertionFailure() << "Install could not be clicked";
        // Looked for by the launcher's process id; `window` is null when none was found. The box
        // is answered before Esc is pressed, because that key is meant for the launcher's own
        // window.
        const leaftest::MessageBoxInfo box = leaftest::WaitForMessageBox(launcher.Process().Id(), kWait);
        if (!box.window || !leaftest::AnswerMessageBox(box, IDOK, kWait))
            return testing::AssertionFailure() << "Install showed no completion";
        if (!launcher.Press(VK_ESCAPE))
            return testing::AssertionFailure() << "Esc could not be pressed in start's window";
        if (!launcher.Process().Wait(kWait))
            return testing::AssertionFailure() << "start did not end on Esc";
        // Leaving with Esc is expected to give exit code 1, so 0 is reported as a failure here.
        if (launcher.Process().ExitCode() != 1)
            return testing::AssertionFailure() << "start ended on Esc with " << launcher.Process().ExitCode();
        return testing::AssertionSuccess();
    }

private:
    // The order of these members matters: the viewer's path comes from the medium, the copy goes
    // into the medium's folder, and the type is built from the path. Destruction runs the other
    // way, so the type goes before the medium.
    CFixtureMedium m_medium;
    std::wstring m_viewer;
    bool m_copied;
    CDocumentType m_type;
    bool m_written = false;
};

}  // namespace

std::unique_ptr<CProgramUnderTest> LauncherUnderTest()
{
    return std::make_unique<CLauncherUnderTest>();
}
