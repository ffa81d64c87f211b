/*
 * Checks which manual folders may be removed as a whole, given a destination and a set of known
 * folders. Each path is judged by the folder it leads to and not by its spelling, and a folder is
 * refused if it is a root, one of the protected folders or a parent of one.
 */
#include <gtest/gtest.h>

#include "installer/engine/RemovalGuard.h"

TEST(RemovalGuard, RefusesRootsTheDestinationKnownFoldersAndTheirParents)
{
    const std::wstring destination = L"C:\\Users\\u\\Documents";
    // The second drive shows that parents of known folders are protected as well as those of the
    // destination: D:\Shared is refused because of Programs.
    const std::vector<std::wstring> known = {L"C:\\Users\\u\\Desktop", L"",
                                             L"D:\\Shared\\Programs"};
    // Comparison goes by whole levels: Doc and Documents2 share letters with Documents but are
    // other folders. Case and a closing backslash make no difference, and Documents\Manuals\..
    // counts as Documents. Folders below a protected one may go.
    const struct {
        const wchar_t* ManualFolder;
        bool Removable;
    } cases[] = {
        {L"C:\\Users\\u\\Documents\\Manuals\\Guide", true},
        {L"C:\\Users\\u\\Documents\\Manuals", true},
        {L"C:\\Users\\u\\Desktop\\Guide", true},
        {L"C:\\Users\\u\\Doc", true},
        {L"C:\\Users\\u\\Documents2", true},
        {L"D:\\Shared\\ProgramsOld", true},
        {L"", false},
        {L"C:\\", false},
        {L"D:\\", false},
        {L"\\\\server\\share", false},
        {L"C:\\Users\\u\\Documents", false},
        {L"c:\\users\\U\\DOCUMENTS\\", false},
        {L"C:\\Users\\u\\Documents\\.", false},
        {L"C:\\Users\\u\\Documents\\Manuals\\..", false},
        {L"C:\\Users\\u\\Documents/Manuals/..", false},
        {L"C:\\Users\\u", false},
        {L"C:\\Users", false},
        {L"C:\\Users\\u\\Desktop", false},
        {L"C:\\USERS\\U\\DESKTOP\\", false},
        {L"D:\\Shared", false},
        // Long, device and relative spellings: brought to one form or refused.
        {L"\\\\?\\C:\\Users\\u\\Documents\\Manuals", true},
        {L"\\\\?\\C:\\Users\\u\\Documents", false},
        {L"\\\\?\\c:\\users\\u\\desktop\\", false},
        {L"\\\\?\\C:\\Users\\u\\Documents\\Manuals\\..", false},
        {L"\\\\?\\UNC\\server\\share", false},
        {L"\\\\?\\UNC\\server\\share\\Manuals", true},
        {L"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\Manuals", false},
        {L"\\\\.\\C:\\Users\\u\\Documents\\Manuals", false},
        {L"\\??\\C:\\Users\\u\\Documents\\Manuals", false},
        {L"C:\\Users\\u\\Documents\\Manuals\\CON", false},
        {L"C:\\Users\\u\\Documents\\Manuals\\nul.txt", false},
        {L"C:\\Users\\u\\Documents\\Manuals:stream", false},
        {L"Manuals", false},
        {L"C:Manuals", false},
        {L"\\Users\\u\\Documents\\Manuals", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Removable, IsRemovableManualFolder(c.ManualFolder, destination, known))
            << "manual folder \"" << testing::PrintToString(std::wstring(c.ManualFolder)) << "\"";
    }
}
