/*
 * Turns the pages' geometry, setting keys and texts into the contract that a publisher's files are
 * checked against. Each text place pairs its strings with a font and a function that gives the box
 * for that font's metrics, so a box is worked out only once a caller has a font to measure with.
 * Both public functions build their object on the first call and hand out the same one afterwards.
 */
#include "installer/contract/InstallerContract.h"

#include "installer/contract/InstallerGeometry.h"
#include "installer/engine/InstallerSettingKeys.h"
#include "installer/engine/InstallerTexts.h"

namespace {

using namespace InstallerGeometry;

// The metrics go unused because the title is shrunk to a fixed box: 556 - 212 = 344 wide and 67 -
// 20 = 47 high.
SIZE TitleBox(const TEXTMETRICW&)
{
    return SIZE{kTextRight - kTextLeft, kTitleBottom - kTitleTop};
}

// The baseline cancels out, so the height is ascent plus descent plus one line step for each
// further line. With ascent 13, descent 3, height 16 and no leading, the progress message's 3
// further lines run from 97 to 161, which is 64 or four lines.
SIZE BlockSize(const MessageBlock& block, const TEXTMETRICW& metrics)
{
    const RECT rect = MessageBlockRect(metrics, block.Baseline, block.Left, block.Right, block.FurtherLines);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

SIZE ProgressMessage(const TEXTMETRICW& metrics)
{
    return BlockSize(kProgressMessage, metrics);
}

SIZE ConfirmationMessage(const TEXTMETRICW& metrics)
{
    return BlockSize(kConfirmationMessage, metrics);
}

// Narrower than the other message blocks by its indent: 556 - 228 = 328 wide.
SIZE ConfirmationDetails(const TEXTMETRICW& metrics)
{
    return BlockSize(kConfirmationDetails, metrics);
}

SIZE CompletionMessage(const TEXTMETRICW& metrics)
{
    return BlockSize(kCompletionMessage, metrics);
}

// The caption is drawn across the whole button, on one line of its font.
SIZE ButtonCaption(const TEXTMETRICW& metrics)
{
    return SIZE{kButtonSize.cx, metrics.tmHeight};
}

std::vector<KeyDescription> Descriptions()
{
    std::vector<KeyDescription> keys;
    for (const InstallerSettingKey& key : InstallerSettingKeys())
        keys.push_back(key.Description);
    return keys;
}

}  // namespace

const ProgramContract& InstallerContract()
{
    using namespace InstallerText;
    // FurtherLines leaves out the first line, so each wrapped place adds 1: the progress message
    // may take 3 + 1 = 4 lines.
    static const ProgramContract contract = {
        L"installer",
        // A failed load still shows the installer's page, whose worker stops at once.
        std::wstring(L"the installer would fail: Install shows \"") + kNoDestination +
            L"\" and closes, Uninstall closes without a word",
        Descriptions(),
        InstallerTexts(),
        {
            {{kInstallTitle}, TextFit::ShrunkToBox, 2, kTitleFont, TitleBox, L"the install page's title"},
            {{kUninstallTitle}, TextFit::ShrunkToBox, 2, kTitleFont, TitleBox, L"the uninstall pages' title"},
            {{kInstalling, kWaitForAWhile}, TextFit::Wrapped, kProgressMessage.FurtherLines + 1, kBodyFont,
             ProgressMessage, L"the install page's message"},
            {{kUninstalling, kWaitForAWhile}, TextFit::Wrapped, kProgressMessage.FurtherLines + 1, kBodyFont,
             ProgressMessage, L"the uninstall page's message"},
            {{kStartUninstalling}, TextFit::Wrapped, kConfirmationMessage.FurtherLines + 1, kBodyFont,
             ConfirmationMessage, L"the uninstall confirmation's message"},
            {{kUninstallCompleted}, TextFit::Wrapped, kCompletionMessage.FurtherLines + 1, kBodyFont,
             CompletionMessage, L"the uninstall completion's message"},
            {{kUninstallButton}, TextFit::PaintedButton, 1, kButtonFont, ButtonCaption, L"its button"},
            {{kCancelButton}, TextFit::PaintedButton, 1, kButtonFont, ButtonCaption, L"its button"},
            {{kOkButton}, TextFit::PaintedButton, 1, kButtonFont, ButtonCaption, L"its button"},
        },
        kBodyFont,
        {
            {L"InstallArtFile", SIZE{kSideArtWidth, kSideArtHeight}, L"the install page shows the built-in side art"},
            {L"UninstallArtFile", SIZE{kSideArtWidth, kSideArtHeight},
             L"the removal pages show the built-in side art"},
        },
    };
    return contract;
}

const TextPlace& InstallerDetailsPlace()
{
    static const TextPlace place = {{InstallerText::kManualAndSize},
                                    TextFit::Wrapped,
                                    InstallerGeometry::kConfirmationDetails.FurtherLines + 1,
                                    InstallerGeometry::kBodyFont,
                                    ConfirmationDetails,
                                    L"the uninstall confirmation's details line"};
    return place;
}
