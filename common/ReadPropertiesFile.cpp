#include "common/ReadPropertiesFile.h"

#include <windows.h>

#include <vector>

#include "common/KernelHandle.h"
#include "common/ParsePropertiesBytes.h"

bool ReadPropertiesFile(const std::wstring& path, PropertyMap& map)
{
    // Read-only sharing: a file that another program holds open for writing is not opened.
    CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    std::string bytes;
    std::vector<char> buffer(64 * 1024);
    DWORD read = 0;
    // A read error ends the file where it happens.
    while (ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) && read > 0)
        bytes.append(buffer.data(), read);
    return ParsePropertiesBytes(bytes, map);
}
