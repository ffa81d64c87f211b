/*
 * Drives the launcher, an installation and a removal as real programs and compares what their
 * accessible objects say with a table of expectations. Each case is a chain of scenes sharing one
 * CRun: a step acts on the program as the step before left it, so scenes cannot be reordered or
 * dropped on their own, and the first must start the program and set the window. After a step the
 * whole tree is polled until it matches the scene, then the events the step had to raise are
 * awaited. Events name their control by its position in the scene's list, which is also its
 * position in the tree.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/KernelHandle.h"
#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "launcher/tests/FixtureMedium.h"
#include "launcher/tests/RunningLauncher.h"
#include "tests/accessibility/AccessibleTree.h"
#include "common/ComApartment.h"
#include "tests/accessibility/WinEventRecorder.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"

namespace {

// Counts anew for each wait, one for a scene's tree and one for each of its events: a scene with
// three events may wait up to four times this long before it is done.
constexpr DWORD kLimit = 10000;

// Wine's standard objects (Wine 8.0) are a plain window's for every class: the role of a client
// area, the window text as name and the window's hidden, disabled and focused states. Windows
// gives a system control the role and the states of its kind. The programs' own objects answer
// alike on both.
bool StandardObjectsArePlain()
{
    // Only Wine's ntdll exports this function. The module is loaded in every process, so its
    // handle can be had without loading it.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// What a screen reader must find of one control.
struct Expected {
    // The role on Windows; for a standard object under Wine, Shows expects ROLE_SYSTEM_CLIENT in
    // its place.
    long role;
    std::wstring name;
    // A state in neither mask is not checked, which leaves room for states that differ between
    // systems or do not matter to the scene.
    long present;  // states that must be set
    long absent;   // states that must not be
    // Compared for equality, as the name is, with no mask to leave it open.
    std::wstring value;
    bool standard;  // answered by the system's standard object
};

// Windows of the programs' own classes that answer nothing themselves, and system controls.
Expected Client(const std::wstring& name)
{
    return {ROLE_SYSTEM_CLIENT, name, 0, 0, L"", true};
}

Expected StaticText(const std::wstring& text)
{
    return {ROLE_SYSTEM_STATICTEXT, text, 0, 0, L"", true};
}

Expected SystemButton(const std::wstring& caption, long present, long absent)
{
    // Adds no focusable state, unlike Button: under Wine a standard object reports just the
    // hidden, disabled and focused states, so a row for a system button should ask for no others.
    return {ROLE_SYSTEM_PUSHBUTTON, caption, present, absent, L"", true};
}

// The controls that answer with objects of their own.
Expected Button(const std::wstring& caption, long present, long absent)
{
    return {ROLE_SYSTEM_PUSHBUTTON, caption, STATE_SYSTEM_FOCUSABLE | present, absent, L"", false};
}

Expected Bar(const std::wstring& name, const std::wstring& value)
{
    // The value is the text the bar reports, percent sign included, so the table holds strings
    // such as "20 %" and not numbers.
    return {ROLE_SYSTEM_PROGRESSBAR, name, STATE_SYSTEM_READONLY, 0, value, false};
}

Expected List(const std::wstring& name, long present, long absent)
{
    return {ROLE_SYSTEM_LIST, name, STATE_SYSTEM_FOCUSABLE | present, absent, L"", false};
}

Expected Item(const std::wstring& name, long present, long absent)
{
    // The two states added here are those CLanguageListBox::AccessibleState gives each item.
    // Whether an item is scrolled out of view is left unchecked unless a row asks for it.
    return {ROLE_SYSTEM_LISTITEM, name, STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE | present, absent, L"",
            false};
}

constexpr long kFocused = STATE_SYSTEM_FOCUSED;
constexpr long kSelected = STATE_SYSTEM_SELECTED;
constexpr long kDefault = STATE_SYSTEM_DEFAULT;
constexpr long kPressed = STATE_SYSTEM_PRESSED;
constexpr long kHot = STATE_SYSTEM_HOTTRACKED;
constexpr long kUnavailable = STATE_SYSTEM_UNAVAILABLE;

// An event that the step to a scene must raise, for the scene's control at `control`.
struct ExpectedEvent {
    // The position counts from 0 in the scene's controls. In "German clicked" the focus event has
    // position 2: the window is 0, the heading 1 and the list 2. The event is matched by the
    // window of the object found there.
    DWORD event;
    size_t control;
};

// Serves failure messages only; an event without a word of its own appears as its number.
std::string EventName(DWORD event)
{
    switch (event) {
    case EVENT_OBJECT_FOCUS:
        return "focus";
    case EVENT_OBJECT_STATECHANGE:
        return "state change";
    case EVENT_OBJECT_NAMECHANGE:
        return "name change";
    case EVENT_OBJECT_VALUECHANGE:
        return "value change";
    default:
        return std::to_string(event);
    }
}

// The program a case drives and what its steps keep.
struct CRun {
    // Each case fills only the members its steps use. They are destroyed in reverse order, so the
    // launcher goes before the medium it was started from, and the installer before both media it
    // may have been started from.
    std::unique_ptr<CFixtureMedium> fixture;
    std::unique_ptr<CRunningLauncher> launcher;
    std::unique_ptr<CInstallerMedium> medium;
    std::unique_ptr<CInstalledManual> installed;
    CRunningInstaller installer;
    leaftest::MessageBoxInfo box;
    // Declared after the installer, so it is destroyed before it when a scene fails while the file
    // is held.
    CKernelHandle heldFile;
    HWND window = nullptr;
};

using Step = std::function<testing::AssertionResult(CRun&)>;

struct Scene {
    const char* what;
    Step step;  // what the user does to come to the scene
    // The complete tree in reading order, each parent before its children: an object too many
    // fails the scene just as a missing one does.
    std::vector<Expected> controls;
    // Not a complete record: an event that is raised but not listed here goes unnoticed.
    std::vector<ExpectedEvent> events;
};

// The scenes of a case run on one CRun and stop at the first whose step or tree fails, as the
// later ones build on it.
struct Case {
    const char* program;
    std::vector<Scene> scenes;  // the first one's step starts the program
};

testing::AssertionResult Failed(const char* what)
{
    return testing::AssertionFailure() << what;
}

// The removal's texts in another language, so that a name read from anywhere but the control
// that shows it would show.
const std::map<std::wstring, std::wstring> kGermanRemoval = {
    {L"HTML Manual Uninstall", L"Handbuch entfernen"},
    {L"Start this manual uninstalling.", L"Das Handbuch jetzt entfernen."},
    {L"Cancel", L"Abbrechen"},
    {L"Uninstall", L"Entfernen"},
    {L"Is uninstalling manual.", L"Das Handbuch wird entfernt."},
    {L"Wait for a while.", L"Bitte warten."},
    {L"Manual uninstalling completed.", L"Das Handbuch ist entfernt."},
    {L"OK", L"Fertig"},
};

testing::AssertionResult StartLauncher(CRun& run)
{
    // The medium must be complete before the launcher starts, as the launcher takes its languages
    // from it. Their order counts too: ClickGerman relies on German being the second row.
    run.fixture = std::make_unique<CFixtureMedium>();
    if (!run.fixture->WriteLanguages({L"English", L"German"}))
        return Failed("the medium could not be written");
    run.launcher = std::make_unique<CRunningLauncher>(*run.fixture);
    run.window = run.launcher->Window();
    return run.window ? testing::AssertionSuccess() : Failed("start.exe showed no window");
}

// Installs a small manual whose folder is blocked by a file: the real installation waits in a
// retry box with the bar at 20 %.
testing::AssertionResult StartBlockedInstallation(CRun& run)
{
    run.medium = std::make_unique<CInstallerMedium>();
    // The file is written at the very path where the manual's folder has to go, so the folder
    // cannot be created.
    if (!run.medium->Write() || !run.medium->WriteManualFile(L"index.html", "guide") ||
        !leaftest::WriteBytes(run.medium->ManualFolder(), "in the way"))
        return Failed("the medium could not be written");
    if (!run.installer.Start(*run.medium, L"install"))
        return Failed("Leafset.exe did not start");
    // The box is awaited before the window is taken: once it is up the installation stands still,
    // and the bar can be read without racing it.
    run.box = run.installer.WaitForMessageBox(kStartLimit);
    if (!run.box.window)
        return Failed("no retry box came");
    run.window = run.installer.WaitForMainWindow();
    return run.window ? testing::AssertionSuccess() : Failed("Leafset.exe showed no window");
}

testing::AssertionResult StartRemoval(CRun& run)
{
    run.installed = std::make_unique<CInstalledManual>();
    // Must be set before Write, which puts the texts on the medium.
    run.installed->medium.messages = kGermanRemoval;
    if (!run.installed->medium.Write())
        return Failed("the medium could not be written");
    if (!run.installer.Start(run.installed->medium, L"uninstall") || !run.installer.WaitForMainWindow())
        return Failed("Leafset.exe showed no window");
    run.window = run.installer.MainWindow();
    // The window may be there before its page is. Waiting for the page's text makes sure that the
    // next scene's key meets the confirmation.
    return run.installer.WaitForPageWith(L"Das Handbuch jetzt entfernen.") ? testing::AssertionSuccess()
                                                                          : Failed("no confirmation page");
}

Step PressKey(UINT key)
{
    // The key is captured by value because the step runs long after this call has returned. The
    // qualified name is needed as well: a plain PressKey would find this function.
    return [key](CRun& run) {
        return leaftest::PressKey(run.window, key) ? testing::AssertionSuccess() : Failed("the key was not taken");
    };
}

testing::AssertionResult ClickGerman(CRun& run)
{
    // Rows count from 0, so this is the second language StartLauncher wrote.
    return run.launcher->ClickRow(1) ? testing::AssertionSuccess() : Failed("the click failed");
}

POINT UninstallCentre(CRun& run)
{
    // The confirmation page's Uninstall button has the id IDOK. Its rectangle is read afresh in
    // screen coordinates, which the mouse functions take: edges at 100 and 180 give a centre of
    // 140.
    const RECT rect = leaftest::ScreenRectOf(GetDlgItem(run.installer.VisiblePage(), IDOK));
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

testing::AssertionResult MovePointerOntoUninstall(CRun& run)
{
    const POINT centre = UninstallCentre(run);
    // Twice, so that the button sees the pointer come, however late it first looks.
    return leaftest::MoveMouse(centre.x - 1, centre.y) && leaftest::MoveMouse(centre.x, centre.y)
               ? testing::AssertionSuccess()
               : Failed("the pointer did not move");
}

// Where the pointer already is: the press is all that changes.
testing::AssertionResult PressMouseOnUninstall(CRun& run)
{
    const POINT centre = UninstallCentre(run);
    return leaftest::PressMouseButton(centre.x, centre.y) ? testing::AssertionSuccess()
                                                           : Failed("the mouse did not press");
}

// Off the buttons, on the side art: the press is no click.
testing::AssertionResult ReleaseMouseOffTheButtons(CRun& run)
{
    // Letting go away from the button keeps the removal from starting, and the next scene needs
    // the confirmation page still open. The move to the corner then takes the pointer off for
    // good, so the scene can ask for a button that is neither pressed nor hot.
    const RECT client = leaftest::ClientScreenRectOf(run.window);
    return leaftest::ReleaseMouseButton(client.left + 100, client.top + 200) && leaftest::MoveMouse(0, 0)
               ? testing::AssertionSuccess()
               : Failed("the mouse did not release");
}

// A file of the manual held open without sharing stops the removal in a retry box, with the bar
// at 73 %.
testing::AssertionResult ConfirmWithAFileHeld(CRun& run)
{
    const std::wstring held = run.installed->medium.ManualFolder() + L"\\index.html";
    // Share mode 0 makes every other attempt to open or delete the file fail for as long as this
    // handle is open.
    run.heldFile.Reset(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!run.heldFile.IsValid())
        return Failed("the file could not be held");
    // Enter presses the default button, which is Uninstall by now: the scene "Tab to Uninstall"
    // gave it the focus, and the mouse scenes after it left it there.
    if (!leaftest::PressKey(run.window, VK_RETURN))
        return Failed("the key was not taken");
    // Kept in the run, since the next step has to answer this same box.
    run.box = run.installer.WaitForMessageBox();
    return run.box.window ? testing::AssertionSuccess() : Failed("no retry box came");
}

testing::AssertionResult RetryWithTheFileFree(CRun& run)
{
    // The file must be free before Retry is pressed, or the removal would run into it again and
    // show another box.
    run.heldFile.Reset();
    if (!leaftest::AnswerMessageBox(run.box, IDRETRY, kStepLimit))
        return Failed("the retry box stayed");
    return run.installer.WaitForPageWith(L"Das Handbuch ist entfernt.") ? testing::AssertionSuccess()
                                                                       : Failed("no completion page");
}

const std::vector<Case>& Cases()
{
    // States carry over from scene to scene. The pointer rests on Uninstall from "the pointer over
    // Uninstall" on, so the button is still hot when Tab reaches it and loses that only when the
    // pointer leaves. The default mark follows the focus between the two buttons, which is why
    // each Tab expects a state change from both: positions 5 (Cancel) and 6 (Uninstall), after the
    // window, the page and three texts at 0 to 4.
    static const std::vector<Case> cases = {
        {"start.exe",
         {
             {"shown",
              StartLauncher,
              {Client(L""), StaticText(L"Select manual language"), List(L"Select manual language", 0, 0),
               Item(L"English", 0, kSelected), Item(L"German", 0, kSelected),
               SystemButton(L"Install", kUnavailable, 0), SystemButton(L"Open", kUnavailable, 0),
               SystemButton(L"Quit", 0, kUnavailable)},
              {}},
             {"German clicked",
              ClickGerman,
              {Client(L""), StaticText(L"Select manual language"), List(L"Select manual language", kFocused, 0),
               Item(L"English", 0, kSelected | kFocused), Item(L"German", kSelected | kFocused, 0),
               SystemButton(L"Install", 0, kUnavailable), SystemButton(L"Open", 0, kUnavailable),
               SystemButton(L"Quit", 0, kUnavailable)},
              {{EVENT_OBJECT_FOCUS, 2}}},
             {"Tab to Install",
              PressKey(VK_TAB),
              {Client(L""), StaticText(L"Select manual language"), List(L"Select manual language", 0, kFocused),
               Item(L"English", 0, kSelected | kFocused), Item(L"German", kSelected, kFocused),
               SystemButton(L"Install", kFocused, kUnavailable), SystemButton(L"Open", 0, kFocused),
               SystemButton(L"Quit", 0, kFocused)},
              {{EVENT_OBJECT_FOCUS, 5}}},
         }},
        {"Leafset.exe install",
         {
             {"the installation waits in a retry box",
              StartBlockedInstallation,
              {Client(L""), Client(L"HTML Manual Install"), StaticText(L"\nHTML Manual Install"),
               StaticText(L"Is installing manual.\nWait for a while."), Bar(L"Is installing manual.", L"20 %")},
              {{EVENT_OBJECT_NAMECHANGE, 4}, {EVENT_OBJECT_VALUECHANGE, 4}}},
         }},
        {"Leafset.exe uninstall",
         {
             {"the confirmation",
              StartRemoval,
              {Client(L""), Client(L"Handbuch entfernen"), StaticText(L"\nHandbuch entfernen"),
               StaticText(L"Das Handbuch jetzt entfernen."), StaticText(L"Test Guide [50.0 MB]"),
               Button(L"Abbrechen", 0, kDefault | kFocused | kPressed), Button(L"Entfernen", kDefault, kFocused | kPressed)},
              {}},
             {"Tab to Cancel",
              PressKey(VK_TAB),
              {Client(L""), Client(L"Handbuch entfernen"), StaticText(L"\nHandbuch entfernen"),
               StaticText(L"Das Handbuch jetzt entfernen."), StaticText(L"Test Guide [50.0 MB]"),
               Button(L"Abbrechen", kDefault | kFocused, kPressed), Button(L"Entfernen", 0, kDefault | kFocused)},
              {{EVENT_OBJECT_FOCUS, 5}, {EVENT_OBJECT_STATECHANGE, 5}, {EVENT_OBJECT_STATECHANGE, 6}}},
             {"the pointer over Uninstall",
              MovePointerOntoUninstall,
              {Client(L""), Client(L"Handbuch entfernen"), StaticText(L"\nHandbuch entfernen"),
               StaticText(L"Das Handbuch jetzt entfernen."), StaticText(L"Test Guide [50.0 MB]"),
               Button(L"Abbrechen", kDefault | kFocused, kPressed | kHot),
               Button(L"Entfernen", kHot, kDefault | kFocused | kPressed)},
              {{EVENT_OBJECT_STATECHANGE, 6}}},
             {"Tab to Uninstall",
              PressKey(VK_TAB),
              {Client(L""), Client(L"Handbuch entfernen"), StaticText(L"\nHandbuch entfernen"),
               StaticText(L"Das Handbuch jetzt entfernen."), StaticText(L"Test Guide [50.0 MB]"),
               Button(L"Abbrechen", 0, kDefault | kFocused | kPressed), Button(L"Entfernen", kDefault | kFocused | kHot, kPressed)},
              {{EVENT_OBJECT_FOCUS, 6}, {EVENT_OBJECT_STATECHANGE, 5}, {EVENT_OBJECT_STATECHANGE, 6}}},
             {"the mouse held down on Uninstall",
              PressMouseOnUninstall,
              {Client(L""), Client(L"Handbuch entfernen"), StaticText(L"\nHandbuch entfernen"),
               StaticText(L"Das Handbuch jetzt entfernen."), StaticText(L"Test Guide [50.0 MB]"),
               Button(L"Abbrechen", 0, kDefault | kFocused | kPressed),
               Button(L"Entfernen", kDefault | kFocused | kPressed | kHot, 0)},
              {{EVENT_OBJECT_STATECHANGE, 6}}},
             {"the mouse released off the buttons",
              ReleaseMouseOffTheButtons,
              {Client(L""), Client(L"Handbuch entfernen"), StaticText(L"\nHandbuch entfernen"),
               StaticText(L"Das Handbuch jetzt entfernen."), StaticText(L"Test Guide [50.0 MB]"),
               Button(L"Abbrechen", 0, kDefault | kFocused | kPressed),
               Button(L"Entfernen", kDefault | kFocused, kPressed | kHot)},
              {{EVENT_OBJECT_STATECHANGE, 6}}},
             {"the removal waits in a retry box",
              ConfirmWithAFileHeld,
              {Client(L""), Client(L"Handbuch entfernen"), StaticText(L"\nHandbuch entfernen"),
               StaticText(L"Das Handbuch wird entfernt.\nBitte warten."), Bar(L"Das Handbuch wird entfernt.", L"73 %")},
              {}},
             {"the completion",
              RetryWithTheFileFree,
              {Client(L""), Client(L"Handbuch entfernen"), StaticText(L"\nHandbuch entfernen"),
               StaticText(L"Das Handbuch ist entfernt."), Button(L"Fertig", kDefault, kPressed)},
              {}},
         }},
    };
    return cases;
}

std::string Describe(const Expected& control, long role)
{
    // The role comes as an argument since the one asked for may not be control.role: Shows passes
    // the role it really compared, which differs for standard objects under Wine.
    std::string text = RoleName(role) + " \"" + Printable(control.name) + "\"";
    if (control.present)
        text += " with [" + StateNames(control.present) + "]";
    if (control.absent)
        text += " without [" + StateNames(control.absent) + "]";
    if (!control.value.empty())
        text += " = \"" + Printable(control.value) + "\"";
    return text;
}

std::string Listed(const std::vector<AccessibleNode>& nodes)
{
    std::string text;
    // A node is described by another overload of Describe than the one above, which takes an
    // expectation and a role.
    for (const AccessibleNode& node : nodes)
        text += "\n  " + Describe(node);
    return text;
}

// Whether the tree below `window` is exactly `controls`, in order.
testing::AssertionResult Shows(HWND window, const std::vector<Expected>& controls, std::vector<AccessibleNode>& nodes)
{
    std::wstring problem;
    // Filled before anything is compared, so that failure messages can list what was read and the
    // caller can look up a control's window afterwards.
    nodes = ReadAccessibleTree(window, problem);
    if (!problem.empty())
        return testing::AssertionFailure() << leaftest::ToUtf8(problem) << "; read:" << Listed(nodes);
    // Has to precede the loop, which indexes both lists with the same number. The test relies on
    // it too when it looks up an event's control in the nodes.
    if (nodes.size() != controls.size())
        return testing::AssertionFailure() << nodes.size() << " objects instead of " << controls.size() << ":"
                                           << Listed(nodes);
    for (size_t i = 0; i < controls.size(); ++i) {
        const Expected& control = controls[i];
        const AccessibleNode& node = nodes[i];
        const long role = control.standard && StandardObjectsArePlain() ? ROLE_SYSTEM_CLIENT : control.role;
        // All of the present states must be set, but a single absent one is enough to fail. If
        // kDefault | kFocused is demanded and only kFocused is set, the masked state is kFocused,
        // which differs from the mask.
        if (node.role != role || node.name != control.name || (node.state & control.present) != control.present ||
            (node.state & control.absent) != 0 || node.value != control.value || !node.problem.empty())
            return testing::AssertionFailure() << "object " << i << " is not " << Describe(control, role)
                                               << "; read:" << Listed(nodes);
    }
    return testing::AssertionSuccess();
}

} // namespace

// Every control on every page, read from this process as a screen reader reads it, while a
// person uses the programs: a real installation, a real removal and the launcher.
TEST(Accessibility, EveryControlTellsItsNameRoleStateAndValueToAnotherProcess)
{
    // Accessible objects are reached through COM, which this thread must have initialized first.
    // Declared before the rest, the apartment also outlasts everything that uses it.
    const CComApartment apartment;
    ASSERT_TRUE(apartment.Initialized());
    // Wherever the pointer was left before, it must not rest on a button when a program opens, or
    // that button could come up hot.
    leaftest::MoveMouse(0, 0);
    for (const Case& test : Cases()) {
        SCOPED_TRACE(test.program);
        // Set up before the first step starts the program, so that events raised during the start
        // are caught: the installation's only scene expects two of them.
        CWinEventRecorder events;
        ASSERT_TRUE(events.Hooked());
        CRun run;
        for (const Scene& scene : test.scenes) {
            SCOPED_TRACE(scene.what);
            // Cleared before the step and not after it, so no event of the step is lost and none
            // of an earlier scene can stand in for it. Both Tab scenes of the removal await state
            // changes from the same two buttons.
            events.Clear();
            ASSERT_TRUE(scene.step(run));
            std::vector<AccessibleNode> nodes;
            // Input reaches the program some time after the step.
            leaftest::WaitUntil([&] { return static_cast<bool>(Shows(run.window, scene.controls, nodes)); }, kLimit);
            // The result of the wait is not used; this last reading decides, and on failure its
            // message lists the tree as it is now.
            ASSERT_TRUE(Shows(run.window, scene.controls, nodes));
            for (const ExpectedEvent& event : scene.events) {
                // A missing event does not end the case, unlike a wrong tree: the program is still
                // where the next scene expects it, and the remaining events are worth checking.
                EXPECT_TRUE(events.WaitFor(event.event, nodes[event.control].window, kLimit))
                    << "no " << EventName(event.event) << " event for " << Describe(nodes[event.control]);
            }
        }
    }
}
