/*
 * Checks that DesktopImportRows names each row after its shortcut's file name without the
 * extension, and that when two shortcuts share a name, the row from the later one is kept.
 */
#include "core/desktop/desktop_import.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(DesktopImportTest, ProgramsAreNamedAfterTheirShortcutsAndTheLaterOfANameWins) {
    std::vector<ItemRow> rows = DesktopImportRows({
        {L"C:\\Users\\u\\Desktop\\编辑器.lnk", L"C:\\Tools\\edit.EXE", L"/n"},
        {L"C:\\Users\\u\\Desktop\\Manual.lnk", L"C:\\Docs\\manual.pdf", L""},
        {L"C:\\Users\\u\\Desktop\\Site.lnk", L"https://wq.example/", L""},
        {L"C:\\Users\\u\\Desktop\\Broken.lnk", L"", L""},
        {L"C:\\Users\\u\\Desktop\\a=b.lnk", L"C:\\Tools\\ab.exe", L""},
        {L"C:\\Users\\u\\Desktop\\A-Tool.lnk", L"C:\\Tools\\t.exe", L""},
        {L"C:\\Users\\u\\Desktop\\Shell.lnk", L"C:\\Tools\\shell.exe", L""},
        {L"C:\\Users\\Public\\Desktop\\编辑器.lnk", L"D:\\Edit\\edit.exe", L""},
    });
    // Only two rows are left: the document, web, empty-target, a=b and A-Tool shortcuts give none,
    // and 编辑器 takes the Public desktop's target and its empty arguments.
    std::vector<ItemRow> expected{
        {L"编辑器", L"D:\\Edit\\edit.exe", L"", L""},
        {L"Shell", L"C:\\Tools\\shell.exe", L"", L""},
    };
    EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace wq
