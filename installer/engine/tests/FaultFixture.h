#pragma once

#include <memory>
#include <string>

#include "installer/engine/ProgressArithmetic.h"
#include "installer/engine/tests/EngineFixture.h"
#include "installer/engine/tests/ProgressHookCallback.h"
#include "installer/engine/tests/TreeSnapshot.h"

// The engine under faults made in the middle of a procedure: the engine reports to `m_hooked`,
// which answers the boxes from its script and can change the files inside a progress report.
class FaultTest : public EngineTest {
protected:
    static constexpr UINT kStop = MB_OK | MB_ICONERROR;
    static constexpr UINT kRetryBox = MB_RETRYCANCEL | MB_ICONERROR;

    // A loaded engine reporting to a fresh `m_hooked`.
    std::unique_ptr<CInstaller> HookedInstaller();

    // The installation of the default settings, in the user's folders.
    std::wstring Destination() const;
    std::wstring ManualFolder() const { return Destination() + L"\\Manuals\\Guide"; }
    std::wstring DesktopLink() const;
    std::wstring StartMenuLink() const;

    // The medium's manual in the order the engine lists it.
    FileList SourceList();
    // Progress reports an installation of `entries` entries makes before its first copy: each
    // value of the listing once, then 20. Below 80 entries every copied entry then reports a
    // value of its own.
    static size_t ReportsBeforeCopying(size_t entries)
    {
        return static_cast<size_t>(ListingProgress(entries)) + 2;
    }

    // True when `folder` holds a copy of the medium's entry `entry` (same content for a file).
    bool HoldsCopyOf(const std::wstring& folder, const FileEntry& entry) const;

    // Removes what an installation made: the manual folders, the shortcuts and the record.
    void RemoveInstallation();

    CProgressHookCallback m_hooked;
};
