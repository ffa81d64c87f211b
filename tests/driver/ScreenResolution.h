#pragma once

namespace leaftest {

// The screen's vertical dots per inch, as the programs' point fonts see it.
int ScreenDotsPerInch();

// What the session's prefix was made with: LEAF_DPI for a prefix of its own (tools/wine-env.sh),
// else Windows' 96.
int SessionDotsPerInch();

}  // namespace leaftest
