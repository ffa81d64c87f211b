/*
 * Holds one table that ties each key of the installer's settings to its description, the kind of
 * its value, the InstallerSettings member that receives it and, where one exists, the function
 * that judges it. Code that walks the table can store a value through the member pointer and ask
 * the rule for a reason to refuse it, without naming the key itself. The rules come from
 * InstallerPathRules and answer with empty text when a value is accepted.
 */
#include "installer/engine/InstallerSettingKeys.h"

#include "installer/engine/InstallerPathRules.h"

// The table is built at the first call and shared by all later ones, so it does not depend on the
// order in which other files set up their globals. A new setting needs its member in
// InstallerSettings first, then a row whose kind suits the type of that member: the truth values,
// for example, go with SettingKind::Truth, and both Version and RequireSpace with
// SettingKind::Number.
const std::vector<InstallerSettingKey>& InstallerSettingKeys()
{
    using S = InstallerSettings;
    // The inner braces hold text for readers: key, form of the value, default and meaning. A
    // change to a rule's behaviour has to be repeated there by hand. A nullptr at the end means
    // that this table offers no check for the value. ShortcutNameProblem refuses empty text,
    // although an empty shortcut name means no shortcut, so it fits only a name that was given;
    // WebLinkProblem accepts empty text itself. As examples, CompanyName "A\B" is refused for its
    // separator, DesktopShortcutName "Guide" for its missing ending, and "Manuals\Guide.lnk" is
    // accepted.
    static const std::vector<InstallerSettingKey> keys = {
        {{L"CompanyName", L"folder name", L"required",
          L"the first folder level of the record, below the application-data folder: one plain folder "
          L"name; the manuals of all languages that share the three names share one record"},
         SettingKind::Text, &S::CompanyName, RecordNameProblem},
        {{L"ProductName", L"folder name", L"required", L"the second folder level of the record"},
         SettingKind::Text, &S::ProductName, RecordNameProblem},
        {{L"ModelName", L"folder name", L"required", L"the third folder level of the record"},
         SettingKind::Text, &S::ModelName, RecordNameProblem},
        {{L"Administrator", L"truth value (true or false)", L"**true**",
          L"**true unless the file says exactly false**: true installs into the all-users folders "
          L"(Program Files, the all-users desktop, Start menu and application data), which a standard "
          L"user cannot write; false installs into the current user's Documents, desktop, Start menu "
          L"and application data"},
         SettingKind::Truth, &S::Administrator, nullptr},
        {{L"MessagesFile", L"path", L"required",
          L"the installer's messages file, relative to the installer's folder"},
         SettingKind::Text, &S::MessagesFile, nullptr},
        {{L"SourceDirectory", L"path", L"required",
          L"the manual's folder tree on the medium, relative to the installer's folder"},
         SettingKind::Text, &S::SourceDirectory, nullptr},
        {{L"InstallDirectory", L"path", L"required",
          L"the installed manual's folder, relative to the destination (Program Files, or the user's "
          L"Documents when Administrator is false); an absolute path is used as it is"},
         SettingKind::Text, &S::InstallDirectory, InstallDirectoryProblem},
        {{L"ManualName", L"text", L"required", L"the manual's name on the removal page and in the record"},
         SettingKind::Text, &S::ManualName, nullptr},
        {{L"Version", L"whole number greater than 0", L"required",
          L"the manual's version: an installed manual of a newer version is not replaced"},
         SettingKind::Number, &S::Version, nullptr},
        {{L"ShortcutFile", L"path", L"empty: no shortcuts",
          L"the file both shortcuts point at, relative to the installed manual's folder"},
         SettingKind::Text, &S::ShortcutFile, nullptr},
        {{L"DesktopShortcutName", L"file name", L"empty: no desktop shortcut",
          L"the desktop shortcut, relative to the desktop; a full file name that must end in .lnk "
          L"(the installer adds no extension; any other name makes the file invalid) and may hold "
          L"folder levels"},
         SettingKind::Text, &S::DesktopShortcutName, ShortcutNameProblem},
        {{L"StartMenuShortcutName", L"file name", L"empty: no Start-menu shortcut",
          L"the Start-menu shortcut, relative to the Start menu's Programs folder, as DesktopShortcutName"},
         SettingKind::Text, &S::StartMenuShortcutName, ShortcutNameProblem},
        {{L"RequireSpace", L"whole number of bytes, not 0", L"required",
          L"the free space in bytes the destination drive must have before copying"},
         SettingKind::Number, &S::RequireSpace, nullptr},
        {{L"NotRegister", L"truth value (true or false)", L"false",
          L"true: no record and no list of what was installed, so the manual cannot be uninstalled"},
         SettingKind::Truth, &S::NotRegister, nullptr},
        {{L"InstallArtFile", L"path", L"the built-in picture",
          L"the side art of the install page, a BMP of 200 x 400 pixels, relative to the installer's "
          L"folder; a picture that does not load or has another size leaves the built-in one. For "
          L"scaled displays a BMP of 300 x 600 named with .scale-150 before the extension (install.bmp: "
          L"install.scale-150.bmp) and one of 400 x 800 named with .scale-200 may lie beside it; the "
          L"installer takes the one nearest to the display's scale and scales it smoothly to the "
          L"display, and without them it scales this one"},
         SettingKind::Picture, &S::InstallArtFile, nullptr},
        {{L"UninstallArtFile", L"path", L"the built-in picture",
          L"the side art of the removal pages, as InstallArtFile"},
         SettingKind::Picture, &S::UninstallArtFile, nullptr},
        {{L"UninstallEntry", L"truth value (true or false)", L"false",
          L"true: the installation also copies the installer, the settings file it read, its messages "
          L"file and UninstallArtFile beside the record and lists the manual among the system's "
          L"installed programs (the current user's list, or the machine's when Administrator is true), "
          L"each manual folder with an entry of its own, so that it can be removed without the medium"},
         SettingKind::Truth, &S::UninstallEntry, nullptr},
        {{L"AboutLink", L"web address (http:// or https://)", L"empty: none",
          L"the publisher's page, shown with the entry in the list of installed programs (URLInfoAbout)"},
         SettingKind::WebLink, &S::AboutLink, WebLinkProblem},
        {{L"HelpLink", L"web address (http:// or https://)", L"empty: none",
          L"where users get help, shown with the entry in the list of installed programs (HelpLink)"},
         SettingKind::WebLink, &S::HelpLink, WebLinkProblem},
    };
    // The vector is const and lives until the program ends, so callers may keep this reference or
    // pointers to its rows.
    return keys;
}
