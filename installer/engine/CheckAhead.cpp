/*
 * Splits a removal between a worker that opens and checks entries and a caller that deletes them,
 * both counting from the end of the list.
 */
#include "installer/engine/CheckAhead.h"

RemovalKind RemovalKindOf(const InstalledEntry& entry)
{
    return entry.Kind == InstalledKind::Folder ? RemovalKind::Folder : RemovalKind::File;
}

CCheckAhead::CCheckAhead(const std::wstring& root, const std::wstring& realRoot,
                         const std::vector<const InstalledEntry*>& entries)
    : m_checks(entries.size(), kEntriesAhead, 0,
               [root, realRoot, &entries](size_t index, CheckedEntry& checked) -> size_t {
                   // With 3 entries, indices 0, 1 and 2 read entries 2, 1 and 0; RemoveChecked
                   // must use the same reversal.
                   const InstalledEntry& entry = *entries[entries.size() - 1 - index];
                   checked.Outcome = OpenVerified(root, realRoot, entry.Path, RemovalKindOf(entry), checked.Entry);
                   return 0;
               }),
      m_entries(entries)
{
}

const RemovalOutcome* CCheckAhead::RemoveChecked(size_t index)
{
    CheckedEntry* checked = m_checks.Take(index);
    if (checked == nullptr)
        return nullptr;
    // Up to here Removed means only that the check passed; the deletion then puts its own outcome
    // in its place.
    if (checked->Outcome == RemovalOutcome::Removed) {
        checked->Outcome = RemoveOpened(checked->Entry, RemovalKindOf(*m_entries[m_entries.size() - 1 - index]));
        checked->Entry.Reset();
    }
    return &checked->Outcome;
}
