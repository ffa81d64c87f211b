#include "common/ReadPropertiesFile.h"

#include <windows.h>

#include "common/KernelHandle.h"
#include "common/ParsePropertiesBytes.h"
#include "common/ReadWholeFile.h"

bool ReadPropertiesFile(const std::wstring& path, PropertyMap& map)
{
    // Read-only sharing: a file that another program holds open for writing is not opened.
    CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    std::string bytes;
    // A read error ends the file where it happens.
    ReadWholeFile(file.Get(), bytes);
    return ParsePropertiesBytes(bytes, map);
}
