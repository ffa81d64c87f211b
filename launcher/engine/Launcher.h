#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/MessageCatalog.h"
#include "launcher/engine/LanguageEntry.h"
#include "launcher/engine/LauncherCallback.h"

// The launcher's configuration, languages and messages, and its two actions. Every file it names
// is relative to the folder of the launcher's program file.
class CLauncher {
public:
    // The launcher of the running program.
    CLauncher();
    // The launcher whose program file is `modulePath` (the file itself need not exist).
    explicit CLauncher(const std::wstring& modulePath);

    // LoadConfiguration, then LoadMessages; true only when both succeed. Called once.
    bool Load();
    // Reads Configuration\Leafrun.properties, or its twin for the user's language; false when it
    // cannot be read or is incomplete. The languages read stay either way.
    bool LoadConfiguration();
    // Loads the catalog from the configuration's MessagesFile.
    bool LoadMessages();

    std::wstring GetModulePath() const { return m_modulePath; }
    // The configuration's BackgroundFile as written; empty for the built-in background.
    std::wstring GetBackgroundFile() const { return m_backgroundFile; }
    // Never changes after Load, so the addresses of its entries stay valid.
    const std::vector<LanguageEntry>& GetLanguages() const { return m_languages; }
    void SetCallback(CLauncherCallback* callback) { m_callback = callback; }
    std::wstring Translate(const std::wstring& text) const { return m_catalog.Translate(text); }

    // Runs the entry's installer with the argument "install" and waits for it to end, on the
    // calling thread; reports a completed installation (exit code 0).
    void RunInstaller(const LanguageEntry& entry);
    // Opens the entry's document with the program the system associates with it.
    void OpenDocument(HWND owner, const LanguageEntry& entry);

private:
    std::wstring ResolvePath(const std::wstring& file) const;
    void Show(const wchar_t* text, const wchar_t* caption, unsigned int type);

    std::wstring m_modulePath;
    std::vector<LanguageEntry> m_languages;
    std::wstring m_messagesFile;
    std::wstring m_backgroundFile;
    CMessageCatalog m_catalog;
    CLauncherCallback* m_callback = nullptr;
};
