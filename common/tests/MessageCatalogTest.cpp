/*
 * Loads small properties files into a CMessageCatalog and checks what Translate shows for English
 * texts. The English text itself is the key, so a text without an entry is shown as it is, while
 * an entry with an empty value is shown as empty. Translation comes before formatting, because the
 * keys contain the placeholders and not the values put in their place.
 */
#include "common/MessageCatalog.h"

#include <gtest/gtest.h>

#include <string>

#include "common/FormatText.h"
#include "tests/driver/ScratchFolder.h"

namespace {

// The keys must match the English texts character for character. "Document not found" is stored
// without its full stop on purpose, so that a near match can be seen to fail.
const char kMessages[] =
    "Error=Fehler\n"
    "Install completed.=\n"
    "Document not found=Dokument fehlt\n"
    "Can not create \"%s\".=\"%s\" kann nicht angelegt werden.\n"
    "Not enough drive space. Require %.1f mega bytes.=Zu wenig Platz: %.1f MB n\xC3\xB6tig.\n";

struct TranslationCase {
    const wchar_t* english;
    const wchar_t* shown;
};

class MessageCatalogTranslation : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running with a catalog that was not loaded.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Write(L"German.properties", kMessages));
        ASSERT_TRUE(m_catalog.Load(m_folder.PathOf(L"German.properties")));
    }

    leaftest::CScratchFolder m_folder;
    CMessageCatalog m_catalog;
};

TEST_F(MessageCatalogTranslation, ShowsTheTranslationOrTheEnglishText)
{
    const TranslationCase cases[] = {
        {L"Error", L"Fehler"},
        {L"error", L"error"},                                // keys are case-sensitive
        {L"Install completed.", L""},                        // present but empty
        {L"Document not found.", L"Document not found."},    // the key lacks the full stop
        {L"Installer not found.", L"Installer not found."},  // absent
        {L"", L""},
    };
    for (const TranslationCase& test : cases)
        EXPECT_EQ(m_catalog.Translate(test.english), test.shown) << "for " << testing::PrintToString(std::wstring(test.english));
}

TEST_F(MessageCatalogTranslation, TranslatesBeforeFormatting)
{
    EXPECT_EQ(FormatText(m_catalog.Translate(L"Can not create \"%s\"."), {L"C:\\Manual"}),
              L"\"C:\\Manual\" kann nicht angelegt werden.");
    // 52428800 / 1048576 is 50, shown as "50.0"; the UTF-8 bytes C3 B6 of the file arrive as the
    // single unit U+00F6.
    EXPECT_EQ(FormatText(m_catalog.Translate(L"Not enough drive space. Require %.1f mega bytes."), {52428800.0 / 1048576.0}),
              L"Zu wenig Platz: 50.0 MB n\x00F6tig.");
}

TEST(MessageCatalogLoading, EmptyFileLeavesEveryTextEnglish)
{
    leaftest::CScratchFolder folder;
    CMessageCatalog catalog;
    ASSERT_TRUE(folder.Write(L"Empty.properties", ""));
    ASSERT_TRUE(catalog.Load(folder.PathOf(L"Empty.properties")));
    EXPECT_EQ(catalog.Translate(L"Error"), L"Error");
}

TEST(MessageCatalogLoading, MissingFileFailsAndKeepsWhatWasLoaded)
{
    leaftest::CScratchFolder folder;
    CMessageCatalog catalog;
    ASSERT_TRUE(folder.Write(L"German.properties", "Error=Fehler\n"));
    ASSERT_TRUE(catalog.Load(folder.PathOf(L"German.properties")));
    // The failed load must not clear the catalog, which the lookup after it proves with the
    // earlier translation.
    EXPECT_FALSE(catalog.Load(folder.PathOf(L"Missing.properties")));
    EXPECT_EQ(catalog.Translate(L"Error"), L"Fehler");
}

}  // namespace
