#pragma once

#include <string>

// Why `name` is not one plain folder or file name (IsPlainName in installer/engine/CanonicalPath.h),
// in words that follow the name in a finding; empty text when it is one.
std::wstring PlainNameProblem(const std::wstring& name);

// Why `path` is not plain names joined by '\' that stay below the folder they are joined to
// (IsPlainRelativePath), in words that follow the path in a finding; empty text when it is.
std::wstring PlainRelativePathProblem(const std::wstring& path);
