#pragma once

// Shows the launcher's window with `showCommand` and runs its message loop; the exit code: 1 once
// the window has closed, 0 when it could not be created.
int RunLauncher(int showCommand);
