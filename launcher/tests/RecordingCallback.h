/*
 * Lets a test check which messages were raised, and in what order, without a box that waits for an
 * answer. ShowMessage appends to the list and returns at once; equality and PrintTo let gtest
 * compare entries and print them readably.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "launcher/engine/LauncherCallback.h"

// Keeps every message the launcher shows instead of showing it.
class CRecordingCallback : public CLauncherCallback {
public:
    struct Message {
        std::wstring text;
        std::wstring caption;
        unsigned int type;
        bool operator==(const Message& other) const
        {
            return text == other.text && caption == other.caption && type == other.type;
        }
        friend void PrintTo(const Message& message, std::ostream* out)
        {
            *out << testing::PrintToString(message.text) << " / " << testing::PrintToString(message.caption)
                 << " / type " << message.type;
        }
    };

    int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned int type) override
    {
        messages.push_back({text, caption, type});
        // The value of IDOK, as if the user had pressed OK.
        return 1;
    }

    std::vector<Message> messages;
};
