#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A copy of one of the programs in a scratch folder of its own, with what it needs to run.
class CProgramUnderTest {
public:
    virtual ~CProgramUnderTest() = default;

    // The folder that holds the copy.
    virtual std::wstring Folder() const = 0;

    // Runs the copy through its work (so that it and the system load what the work needs) to its
    // end.
    virtual testing::AssertionResult Run() = 0;
};

// Leafset.exe installs a small manual with its shortcuts and uninstalls it again.
std::unique_ptr<CProgramUnderTest> InstallerUnderTest();
// start.exe shows its window, opens a document and runs an installer.
std::unique_ptr<CProgramUnderTest> LauncherUnderTest();
// leafcheck.exe checks the medium that it lies in.
std::unique_ptr<CProgramUnderTest> CheckerUnderTest();
