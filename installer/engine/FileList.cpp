/*
 * Tests the directory bit alone, whatever other attributes are set.
 */
#include "installer/engine/FileList.h"

#include <windows.h>

bool FileEntry::IsFolder() const
{
    return (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
