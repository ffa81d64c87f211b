/*
 * Builds an installation medium from its description: the launcher, its configurations and
 * pictures, and for each language a manual and an installer with settings. AssembleMedium refuses
 * an unsuitable target before anything is written, then has WriteMedium fill a staging folder, and
 * moves that onto the target only when every file was written. The text builders above it return
 * file contents and touch no disk. They spell the same relative paths that WriteMedium writes to,
 * so a path changed in one place has to change in the other. Writer, staging folder and caller
 * share one `problem` string for the reason of a failure.
 */
#include "checker/AssembleMedium.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "checker/EnglishTexts.h"
#include "checker/LabelPicture.h"
#include "checker/MediumWriter.h"
#include "checker/StagingFolder.h"
#include "common/ForEachFolderEntry.h"
#include "common/PathHelpers.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/InstallerTexts.h"
#include "launcher/engine/LauncherConfigurationKeys.h"
#include "launcher/engine/LauncherTexts.h"

namespace {

const uint64_t kMebibyte = 1048576;

// A messages file whose every translation is its plain English text, ready to be translated.
std::wstring TemplateCatalog(const std::vector<std::wstring>& texts)
{
    // One key=English line for each text, the key itself being the name to look up; the order is
    // that of the list.
    std::wstring text;
    for (const std::wstring& key : texts)
        text += key + L"=" + EnglishText(key) + L"\n";
    return text;
}

// Both the configuration that names this file and the code that writes it take the path from here,
// so the two cannot drift apart.
std::wstring LauncherMessages(const DescribedLanguage& language)
{
    return L"Messages\\Launcher_" + language.Name + L".properties";
}

// Every configuration lists all the languages and their files; what differs between the default
// one and the twins is `messagesFile`, the language the launcher itself speaks.
std::wstring Configuration(const MediumDescription& description, const std::wstring& messagesFile,
                           bool branded)
{
    std::wstring names;
    // Separated by single spaces with none in front: two languages en and de give "Languages=en
    // de".
    for (const DescribedLanguage& language : description.Languages)
        names += (names.empty() ? L"" : L" ") + language.Name;
    std::wstring text = L"MessagesFile=" + messagesFile + L"\nLanguages=" + names + L"\n";
    for (const DescribedLanguage& language : description.Languages) {
        const std::wstring prefix = L"Languages_" + language.Name;
        text += prefix + L".LabelFile=Pictures\\" + language.Name + L".bmp\n" + prefix +
                L".SelectedLabelFile=Pictures\\" + language.Name + L"_selected.bmp\n" + prefix +
                L".DocumentFile=Manual\\" + language.Name + L"\\" + description.StartDocument + L"\n" + prefix +
                L".InstallerFile=Setup\\" + language.Name + L"\\Leafset.exe\n";
    }
    // The key is written only when WriteMedium also copies the picture, since both depend on
    // BackgroundFile being set.
    if (branded)
        text += std::wstring(kBackgroundFileKey) + L"=Pictures\\background.bmp\n";
    return text;
}

// The settings of one language's installer. Its paths climb two levels because the file lies in
// Setup\<name>, so ..\..\Manual\<name> is the manual at the root of the medium. `bytes` is the
// size of that manual: 1 byte and 1 048 576 bytes both ask for 2 MiB, 1 048 577 bytes for 3 MiB,
// and an empty manual for 1 MiB.
std::wstring Settings(const MediumDescription& description, const DescribedLanguage& language, uint64_t bytes)
{
    // Room for the manual, rounded up to whole mebibytes, and one more.
    const uint64_t space = (bytes + kMebibyte - 1) / kMebibyte * kMebibyte + kMebibyte;
    std::wstring text = L"CompanyName=" + description.CompanyName + L"\nProductName=" + description.ProductName +
                        L"\nModelName=" + description.ModelName +
                        // The programs run as the user who starts them, who may not write the
                        // all-users folders.
                        L"\nAdministrator=false\nMessagesFile=Messages.properties\nSourceDirectory=..\\..\\Manual\\" +
                        language.Name + L"\nInstallDirectory=" + language.FolderName + L"\nManualName=" +
                        language.ManualName + L"\nVersion=" + description.Version + L"\nShortcutFile=" +
                        description.StartDocument + L"\nDesktopShortcutName=" + language.ShortcutName +
                        L"\nStartMenuShortcutName=" + language.ShortcutName + L"\nRequireSpace=" +
                        std::to_wstring(space) + L"\nNotRegister=false\nUninstallEntry=true\n";
    // As with the background, an art key appears only when the description names a picture, which
    // is the condition for copying it.
    if (!description.InstallArtFile.empty())
        text += L"InstallArtFile=..\\..\\Pictures\\install-art.bmp\n";
    if (!description.UninstallArtFile.empty())
        text += L"UninstallArtFile=..\\..\\Pictures\\uninstall-art.bmp\n";
    return text;
}

// The programs on the medium name the publisher and its product, the launcher as "<product> manual
// launcher", the installer as "<product> manual installer".
ProgramBrand BrandOf(const MediumDescription& description, const std::wstring& role)
{
    return {description.CompanyName, description.ProductName, description.ProductName + L" " + role};
}

// The publisher's translation when the description names one, else the English template.
void WriteMessages(const std::wstring& translated, const std::wstring& relative, const std::vector<std::wstring>& texts,
                   CMediumWriter& writer)
{
    if (translated.empty())
        writer.WriteText(relative, TemplateCatalog(texts));
    else
        writer.Copy(translated, relative);
}

bool IsEmptyOrAbsent(const std::wstring& folder)
{
    if (!FileExists(folder))
        return true;
    // A folder that cannot be listed is not taken for empty.
    bool empty = true;
    // One entry settles the matter, so the callback answers false at once; `empty` is false by
    // then, and the result is false whatever `listed` says.
    const bool listed = ForEachFolderEntry(folder, [&](const WIN32_FIND_DATAW&) {
        empty = false;
        return false;
    });
    return listed && empty;
}

// Writes every file of the medium with `writer`; false at the first failure.
bool WriteMedium(const MediumDescription& description, const std::wstring& manuals, const std::wstring& programs,
                 CMediumWriter& writer)
{
    // The results of the single writes are not looked at here: the writer keeps note of a failure,
    // and Failed() at the end answers for them all.
    writer.CopyProgram(CombinePath(programs, L"start.exe"), L"start.exe", BrandOf(description, L"manual launcher"));
    // The configuration without a code in its name uses the messages of the first language, so the
    // description must list at least one, and their order matters.
    writer.WriteText(L"Configuration\\Leafrun.properties",
                     Configuration(description, LauncherMessages(description.Languages.front()),
                                   !description.BackgroundFile.empty()));
    // The sources are references into the description, so nothing is copied; an empty one means
    // that the picture is not wanted and is skipped.
    const struct {
        const std::wstring& Source;
        const wchar_t* Name;
    } pictures[] = {{description.BackgroundFile, L"Pictures\\background.bmp"},
                    {description.InstallArtFile, L"Pictures\\install-art.bmp"},
                    {description.UninstallArtFile, L"Pictures\\uninstall-art.bmp"}};
    for (const auto& picture : pictures) {
        if (!picture.Source.empty())
            writer.Copy(picture.Source, picture.Name);
    }
    for (const DescribedLanguage& language : description.Languages) {
        // A language with two codes gets two configurations of the same content, both pointing to
        // that language's messages file.
        for (const std::wstring& code : language.Codes)
            writer.WriteText(L"Configuration\\Leafrun_" + code + L".properties",
                             Configuration(description, LauncherMessages(language), !description.BackgroundFile.empty()));
        WriteMessages(language.LauncherMessagesFile, LauncherMessages(language), LauncherTexts(), writer);
        // Plain label first, then the selected one; their file names must match LabelFile and
        // SelectedLabelFile in Configuration.
        for (const bool selected : {false, true}) {
            const std::string picture = LabelPictureFile(language.DisplayName, selected);
            // An empty result means that no picture could be drawn. The writer knows nothing of
            // that, so it is told through Fail, whose answer ends the assembly.
            if (picture.empty())
                return writer.Fail(L"cannot draw the label of " + language.Name);
            writer.WriteBytes(L"Pictures\\" + language.Name + (selected ? L"_selected.bmp" : L".bmp"), picture);
        }
        // CopyTree reports the size of the manual here, and Settings turns it into RequireSpace,
        // so the copy has to come before the settings are written.
        uint64_t bytes = 0;
        writer.CopyTree(CombinePath(manuals, language.Name), L"Manual\\" + language.Name, bytes);
        const std::wstring setup = L"Setup\\" + language.Name + L"\\";
        writer.CopyProgram(CombinePath(programs, L"Leafset.exe"), setup + L"Leafset.exe",
                           BrandOf(description, L"manual installer"));
        writer.WriteText(setup + L"Leafset.properties", Settings(description, language, bytes));
        WriteMessages(language.InstallerMessagesFile, setup + L"Messages.properties", InstallerTexts(), writer);
    }
    return !writer.Failed();
}

}  // namespace

bool AssembleMedium(const MediumDescription& description, const std::wstring& manuals,
                    const std::wstring& programs, const std::wstring& medium, std::wstring& problem)
{
    const std::wstring target = CanonicalPath(medium);
    // An empty canonical path means that the given one was refused. All later steps use `target`,
    // not the text the caller passed.
    if (target.empty()) {
        problem = medium + L" is not a plain full path: a medium is assembled only into a folder whose path holds "
                           L"no device name, stream or character that a file name cannot hold";
        return false;
    }
    // The second half turns away a plain file at that path, whatever listing it as a folder would
    // have answered.
    if (!IsEmptyOrAbsent(target) || (FileExists(target) && !IsDirectory(target))) {
        problem = target + L" is not an empty folder: a medium is assembled only into a new one";
        return false;
    }
    // A link at the target would be replaced, not written through: it is refused as the writer
    // refuses one.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // An absent target gives INVALID_FILE_ATTRIBUTES, in which every bit is set; without the first
    // test it would pass for a link.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        problem = target + L" is a link or junction: a medium is assembled only into a plain folder";
        return false;
    }
    CStagingFolder staging;
    if (!staging.Create(target, problem))
        return false;
    CMediumWriter writer(staging.Path(), problem);
    // The order of the && matters: after a failed write the move is not tried, and `problem` keeps
    // the reason of the write.
    return WriteMedium(description, manuals, programs, writer) && staging.MoveOntoTarget(problem);
}
