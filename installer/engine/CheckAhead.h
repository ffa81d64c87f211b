#pragma once

#include <string>
#include <vector>

#include "common/KernelHandle.h"
#include "installer/engine/InstalledList.h"
#include "installer/engine/VerifiedRemoval.h"
#include "installer/engine/WorkAhead.h"

// Checks the entries of a removal a few ahead of the deletions, on a thread of its own: each entry
// is opened and its real location checked (OpenVerified) while the one before it is deleted through
// its own checked handle. What is deleted is still only what its check found in its place.
class CCheckAhead {
public:
    // So few that a check stands just before its deletion.
    static constexpr size_t kEntriesAhead = 8;

    // `entries` are checked from the last to the first, the order they are deleted in; they must
    // stay unchanged while this lives.
    CCheckAhead(const std::wstring& root, const std::wstring& realRoot,
                const std::vector<const InstalledEntry*>& entries);

    // Deletes the `index`th entry to go through the handle its check left open, or gives what the
    // check found; null when there is no thread to check ahead on, and the caller checks itself.
    // The indices rise, each let go with Done before the next.
    const RemovalOutcome* RemoveChecked(size_t index);
    void Done(size_t index) { m_checks.Done(index); }

private:
    struct CheckedEntry {
        RemovalOutcome Outcome = RemovalOutcome::Failed;
        CKernelHandle Entry;
    };

    CWorkAhead<CheckedEntry> m_checks;
    const std::vector<const InstalledEntry*>& m_entries;
};

// How an installed entry is removed.
RemovalKind RemovalKindOf(const InstalledEntry& entry);
