#pragma once

#include "common/ProgramContract.h"

// The launcher's contract with a publisher: the keys of Configuration\Leafrun.properties, the texts
// of its messages file, the places of its view and its background, from the numbers its view uses.
const ProgramContract& LauncherContract();
