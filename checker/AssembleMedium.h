#pragma once

#include <string>

#include "checker/MediumDescription.h"

// Writes a complete medium into the new or empty folder `medium`, a full path in canonical form
// (CanonicalPath.h) whose levels the assembly makes or writes into are no links (MediumWriter.h),
// from a description whose names are plain (ReadMediumDescription): start.exe and one Leafset.exe per
// language from `programs`, each naming the description's company and product in its version
// resource and unsigned (BrandProgram), each language's manual copied from the folder of its name below
// `manuals`, the launcher's configuration with a twin for each of a language's codes, every
// installer's settings, the messages files the description names or else ones holding the English
// texts as a template to translate, the label pictures drawn from the display names, and the
// branding pictures. False with the reason in `problem` at the first step that fails.
bool AssembleMedium(const MediumDescription& description, const std::wstring& manuals,
                    const std::wstring& programs, const std::wstring& medium, std::wstring& problem);
