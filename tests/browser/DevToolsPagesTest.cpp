// Reading the browser's remote debugging answers: a wrong reading would make the end-to-end tests
// miss a page that is there, or take a page for another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/browser/DevToolsPages.h"
#include "tests/browser/FileUrl.h"

// Runs whole answers through the parser, valid and broken ones. The broken ones fail at different
// places: inside a string that never closes, at the first bracket, and at the missing second half
// of an escaped pair.
TEST(DevToolsPages, ReadsTypeAddressAndTitleOfEveryTarget)
{
    const struct {
        const char* name;
        std::string json;
        bool valid;
        std::vector<leaftest::BrowserPage> pages;
    } cases[] = {
        {"as chromium writes it",
         "[ {\n   \"description\": \"\",\n   \"id\": \"80\",\n   \"title\": \"Windrose WX-20 \xE2\x80\x93 User Manual\",\n"
         "   \"type\": \"page\",\n   \"url\": \"file:///m/WX-20%20Manual/index.html\"\n}, {\n"
         "   \"title\": \"Omnibox Popup\",\n   \"type\": \"browser_ui\",\n   \"url\": \"chrome://omnibox-popup.top-chrome/\"\n} ]",
         true,
         {{"page", "file:///m/WX-20%20Manual/index.html", L"Windrose WX-20 \u2013 User Manual"},
          {"browser_ui", "chrome://omnibox-popup.top-chrome/", L"Omnibox Popup"}}},
        {"escapes, a character beyond the first plane and values that are no strings",
         R"([{"title":"a \"q\" \\ \/ \u2013 \u65E5\ud83d\ude00","type":"page","parentId":7,"attached":true,"x":null}])", true,
         {{"page", "", L"a \"q\" \\ / \u2013 \u65E5\U0001F600"}}},
        {"no target", " [ ] ", true, {}},
        {"cut short", R"([{"title":"a","type":"pa)", false, {}},
        {"no list", R"({"title":"a"})", false, {}},
        {"half a pair of escapes", R"([{"title":"\ud83d"}])", false, {}},
    };
    // The trace names the failing case, since all of them share the same checks.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<leaftest::BrowserPage> pages;
        EXPECT_EQ(leaftest::ParseDevToolsPages(test.json, pages), test.valid);
        // The list is unspecified after a failure: the parser may have added pages before it gave
        // up.
        if (!test.valid)
            continue;
        // Ends the test on a different count, because the loop below indexes both lists by the
        // same number.
        ASSERT_EQ(pages.size(), test.pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].type, test.pages[i].type);
            EXPECT_EQ(pages[i].url, test.pages[i].url);
            EXPECT_EQ(pages[i].title, test.pages[i].title);
        }
    }
}

// Covers escapes that form UTF-8 sequences, an escaped percent sign, and a percent sign that
// starts no escape: in "50%.html" the next character is a dot, so the text stays as it is.
// Addresses with another scheme must give empty text.
TEST(FileUrl, GivesThePathOfAFileAddressDecoded)
{
    const struct {
        std::string url;
        std::string path;
    } cases[] = {
        {"file:///work/prefix/dosdevices/c:/users/root/Documents/WX-20%20Manual/index.html",
         "/work/prefix/dosdevices/c:/users/root/Documents/WX-20 Manual/index.html"},
        {"file:///m/%E6%97%A5%E6%9C%AC/100%25.html", "/m/\xE6\x97\xA5\xE6\x9C\xAC/100%.html"},
        {"file:///m/50%.html", "/m/50%.html"},
        {"https://example.com/index.html", ""},
        {"chrome://newtab/", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(leaftest::PathOfFileUrl(test.url), test.path) << test.url;
}
