#pragma once

// The programs run from removable or downloaded media, whose folder may hold a DLL planted under
// the name of any DLL that the program or the system loads for it. Called first by every entry
// point: from then on DLLs are searched for in the system folder only. Until then the programs
// have loaded nothing but the DLLs that the system always takes from its own folder; everything
// else they import loads on first use (leaf_delay_load, cmake/DelayLoad.cmake).
//
// On a Windows 7 without the update that brought SetDefaultDllDirectories the programs still
// start, with only the current folder taken out of the search: there the program's own folder is
// still searched first.
void LoadDllsFromSystemFolderOnly();
