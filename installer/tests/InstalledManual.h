#pragma once

#include "installer/tests/InstallerMedium.h"
#include "tests/driver/FileSystem.h"

#include <string>

// The header of a shell link that points nowhere: the removal deletes only shell links.
inline const std::string kShellLink = std::string("\x4C\0\0\0\x01\x14\x02\0\0\0\0\0\xC0\0\0\0\0\0\0\x46", 20) +
                                      std::string(56, '\0');

// A medium whose manual an earlier run installed: the manual folder, both shortcuts and the
// record naming "Test Guide" with 52 428 800 bytes (50.0 MB).
struct CInstalledManual {
    CInstalledManual()
    {
        EXPECT_TRUE(medium.Write());
        EXPECT_TRUE(medium.WriteManualFile(L"index.html", "guide"));
        EXPECT_TRUE(leaftest::WriteBytes(medium.ManualFolder() + L"\\index.html", "guide"));
        EXPECT_TRUE(leaftest::WriteBytes(medium.ManualFolder() + L"\\pages\\one.html", "one"));
        EXPECT_TRUE(leaftest::WriteBytes(medium.DesktopShortcut(), kShellLink));
        EXPECT_TRUE(leaftest::WriteBytes(medium.StartMenuShortcut(), kShellLink));
        EXPECT_TRUE(medium.WriteRecord(L"Test Guide", 1, 52428800));
    }

    bool Removed() const
    {
        return !leaftest::PathExists(medium.ManualFolder()) && !leaftest::PathExists(medium.RecordFile()) &&
               !leaftest::PathExists(medium.DesktopShortcut()) && !leaftest::PathExists(medium.StartMenuShortcut());
    }

    bool Untouched() const
    {
        return leaftest::PathExists(medium.ManualFolder() + L"\\pages\\one.html") &&
               leaftest::PathExists(medium.RecordFile()) && leaftest::PathExists(medium.DesktopShortcut()) &&
               leaftest::PathExists(medium.StartMenuShortcut());
    }

    CInstallerMedium medium;
};
