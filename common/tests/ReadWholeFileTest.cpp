/*
 * Checks both forms of ReadWholeFile: the one that opens a path with a given share mode and the
 * one that reads an open handle from its current position to the end. Contents are compared byte
 * for byte for sizes around 65536 and well above it. The output string is replaced on success and
 * emptied on failure, so earlier text in it does not survive either way.
 */
#include "common/ReadWholeFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/KernelHandle.h"
#include "tests/driver/ScratchFolder.h"

namespace {

// Bytes that differ from one place to the next, so that a piece read twice or left out shows.
std::string Counted(size_t size)
{
    // The term i / 251 breaks the repetition that i * 7 alone would show after 256 bytes: byte 0
    // is 0, but byte 256 is 1792 + 1, which is 1 in its low eight bits.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

TEST(ReadWholeFile, GivesEveryByteOfFilesOfAnySize)
{
    // One below, exactly at and one above 65536 catch errors at the edge of a piece, and 300000
    // needs several pieces of that size.
    for (const size_t size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(65537), size_t(300000)}) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        leaftest::CScratchFolder folder;
        ASSERT_TRUE(folder.Write(L"data.bin", Counted(size)));
        std::string bytes = "earlier";
        EXPECT_TRUE(ReadWholeFile(folder.PathOf(L"data.bin"), FILE_SHARE_READ, bytes));
        // Compares inside EXPECT_TRUE so that a failure does not print up to 300000 bytes.
        EXPECT_TRUE(bytes == Counted(size)) << bytes.size() << " bytes read";
    }
}

TEST(ReadWholeFile, AnOpenHandleIsReadFromWhereItStands)
{
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.Write(L"data.txt", "skipped|read"));
    const CKernelHandle file(CreateFileW(folder.PathOf(L"data.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.IsValid());
    // 8 is the length of "skipped|", so reading starts at "read".
    ASSERT_NE(SetFilePointer(file.Get(), 8, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(file.Get(), bytes));
    EXPECT_EQ(bytes, "read");
}

TEST(ReadWholeFile, WhatCannotBeOpenedOrReadIsRefused)
{
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.Write(L"held.txt", "held"));
    const std::wstring held = folder.PathOf(L"held.txt");
    // Shares reading and writing, so whether the path can be opened again depends on the share
    // mode the reader passes.
    const CKernelHandle writer(CreateFileW(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer.IsValid());
    const struct {
        const char* name;
        std::wstring path;
        DWORD share;
        bool read;
    } cases[] = {
        {"missing file", folder.PathOf(L"missing.txt"), FILE_SHARE_READ, false},
        {"folder", folder.Path(), FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"held for writing, readers only", held, FILE_SHARE_READ, false},
        {"held for writing, writers allowed", held, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::string bytes = "earlier";
        EXPECT_EQ(ReadWholeFile(test.path, test.share, bytes), test.read);
        EXPECT_EQ(bytes, test.read ? "held" : "");
    }
    // A handle that may not read fails at its first read.
    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(writer.Get(), bytes));
    EXPECT_EQ(bytes, "");
}

}  // namespace
