/*
 * Gathers the launcher's keys, texts, text boxes and background size into one description. The
 * sizes come from the geometry header and the keys from their table, so a change there reaches the
 * contract by itself.
 */
#include "launcher/contract/LauncherContract.h"

#include "launcher/contract/LauncherGeometry.h"
#include "launcher/engine/LauncherConfigurationKeys.h"
#include "launcher/engine/LauncherTexts.h"

namespace {

using namespace LauncherGeometry;

// 388 by 20, from 435 - 47 and 103 - 83, whatever the font's metrics.
SIZE HeadingBox(const TEXTMETRICW&)
{
    return SIZE{kHeadingBox.right - kHeadingBox.left, kHeadingBox.bottom - kHeadingBox.top};
}

// The system draws a push button's caption within the edges of its frame.
SIZE ButtonCaption(const TEXTMETRICW& metrics)
{
    // With an edge of 2 pixels the caption gets 101 - 2 * 2 = 97; its height is the font's, not
    // the button's 21.
    return SIZE{kButtonSize.cx - 2 * GetSystemMetrics(SM_CXEDGE), metrics.tmHeight};
}

std::vector<KeyDescription> Descriptions()
{
    std::vector<KeyDescription> keys;
    for (const LauncherConfigurationKey& key : LauncherConfigurationKeys())
        keys.push_back(key.Description);
    return keys;
}

}  // namespace

const ProgramContract& LauncherContract()
{
    using namespace LauncherText;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ProgramContract contract = {
        L"launcher",
        L"the launcher would close without a word",
        Descriptions(),
        LauncherTexts(),
        {
            {{kSelectLanguage}, TextFit::ShrunkToBox, 1, kHeadingFont, HeadingBox, L"the launcher's heading"},
            {{kInstallButton}, TextFit::PushButton, 1, kButtonFont, ButtonCaption, L"its button"},
            {{kOpenButton}, TextFit::PushButton, 1, kButtonFont, ButtonCaption, L"its button"},
            {{kQuitButton}, TextFit::PushButton, 1, kButtonFont, ButtonCaption, L"its button"},
        },
        kButtonFont,
        {
            {kBackgroundFileKey, SIZE{kBackgroundWidth, kBackgroundHeight},
             L"the launcher shows its built-in background"},
        },
    };
    return contract;
}
