/*
 * Tests three icon helpers. GetItemIconIndex picks a list item's icon index from its target,
 * arguments and icon file, asking only the IconProbes it is given: a program folder for relative
 * paths, file and folder existence callbacks, and a shell index lookup giving -1 for unknown
 * paths. AssembleIconFile turns an icon group directory plus images fetched by id into .ico bytes.
 * ExtractedIconPath names the file that an extracted icon is saved to.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "core/icons/icon_file.h"
#include "core/icons/item_icon.h"

namespace wq {
namespace {

// Distinct marker indexes passed as the browser and error icons, so that each result shows which
// fallback was chosen.
constexpr int kBrowser = 10;
constexpr int kError = 20;

TEST(ItemIcon, WebPresentAndMissingItems) {
    const std::set<std::wstring> files = {L"C:\\Prog\\Tools\\x.exe", L"C:\\Apps\\edit.exe",
                                          L"C:\\Icons\\own.ico", L"C:\\Web\\b.exe",
                                          L"C:\\Prog\\Images\\Icons\\Mine.ico"};
    const std::map<std::wstring, int> shellIndexes = {{L"C:\\Prog\\Tools\\x.exe", 1},
                                                      {L"C:\\Apps\\edit.exe", 2},
                                                      {L"C:\\Icons\\own.ico", 3},
                                                      {L"C:\\Web\\b.exe", 4},
                                                      {L"C:\\Data", 5},
                                                      {L"C:\\Prog\\Images\\Icons\\Mine.ico", 6}};
    IconProbes probes{
        L"C:\\Prog\\", [&](const std::wstring& p) { return files.contains(p); },
        [](const std::wstring& p) { return p == L"C:\\Data"; },
        [&](const std::wstring& p) { return shellIndexes.contains(p) ? shellIndexes.at(p) : -1; }};
    // Web targets are recognised by a case-insensitive "http" start and take an existing icon file
    // or an existing program named in the arguments, else the browser icon. Other targets prefer
    // an existing icon file over their own index, but a missing or empty target gives the error
    // icon whatever the icon file. Relative targets and icon files resolve under "C:\Prog\".
    struct Case {
        const wchar_t *target, *arguments, *iconFile;
        int expected;
    } cases[] = {
        {L"http://a.com", L"", L"", kBrowser},
        {L"https://a.com", L"", L"C:\\Icons\\own.ico", 3},
        {L"HTTP://a.com", L"C:\\Web\\b.exe", L"", 4},
        {L"hTtp://a.com", L"C:\\Web\\gone.exe", L"C:\\Icons\\gone.ico", kBrowser},
        {L"www.a.com", L"", L"", kError},  // only an "HTTP" start makes a web item here
        {L"C:\\Apps\\edit.exe", L"-n", L"", 2},
        {L"C:\\Apps\\edit.exe", L"", L"C:\\Icons\\own.ico", 3},
        {L"C:\\Apps\\edit.exe", L"", L"C:\\Icons\\gone.ico", 2},
        {L"C:\\Apps\\gone.exe", L"", L"C:\\Icons\\own.ico", kError},
        {L"Tools\\x.exe", L"", L"", 1},
        {L"C:\\Apps\\edit.exe", L"", L"Images\\Icons\\Mine.ico", 6},
        {L"C:\\Data", L"", L"", 5},
        {L"", L"", L"C:\\Icons\\own.ico", kError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetItemIconIndex(c.target, c.arguments, c.iconFile, kBrowser, kError, probes),
                  c.expected)
            << c.target << " | " << c.arguments << " | " << c.iconFile;
    }
}

// A list file may hold a target of any length; one longer than any path is
// never put to the system, which can take seconds over one of 50 million.
TEST(ItemIcon, TargetsLongerThanAnyPathAreMissingWithoutAsking) {
    // Records every path that the file or folder probe is asked about and answers yes, so the test
    // can see whether the system would have been consulted.
    std::vector<std::wstring> asked;
    auto ask = [&](const std::wstring& p) {
        asked.push_back(p);
        return true;
    };
    IconProbes probes{L"C:\\Prog\\", ask, ask, [](const std::wstring&) { return 1; }};
    // 3 + 32764 = 32767 characters, the longest still probed; over has 32768.
    const std::wstring longest = L"C:\\" + std::wstring(32764, L'x');
    const std::wstring over = longest + L"x";
    EXPECT_EQ(GetItemIconIndex(over, L"", L"", kBrowser, kError, probes), kError);
    // A web item still gets the browser icon when its arguments and icon file are over-long, again
    // with no probe.
    EXPECT_EQ(GetItemIconIndex(L"http://a.com", over, over, kBrowser, kError, probes), kBrowser);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(GetItemIconIndex(longest, L"", L"", kBrowser, kError, probes), 1);
    // At the limit the target is probed exactly once, and shell index 1 comes back.
    EXPECT_EQ(asked, std::vector<std::wstring>{longest});
}

// A group directory entry: width, height, byte count and image id.
struct Entry {
    uint8_t width, height;
    uint32_t bytes;
    uint16_t id;
};

// Lays out an icon group directory: a 6-byte header of reserved zero, type and entry count as
// little-endian 16-bit fields, then 14 bytes per entry. Each entry holds width, height, colour
// count, reserved, planes 1, 32 bits per pixel, the 32-bit byte count and the 16-bit image id. The
// count is written to one byte, so at most 255 entries fit.
std::string Group(const std::vector<Entry>& entries, uint16_t type = 1) {
    std::string out = {0, 0, static_cast<char>(type), 0, static_cast<char>(entries.size()), 0};
    for (const Entry& e : entries) {
        out += {static_cast<char>(e.width), static_cast<char>(e.height), 0, 0, 1, 0, 32, 0};
        for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(e.bytes >> shift);
        out += {static_cast<char>(e.id & 0xFF), static_cast<char>(e.id >> 8)};
    }
    return out;
}

// Reads a little-endian 32-bit value at `at`, shifting in bytes from the highest address down.
uint32_t U32At(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

class IconFile : public ::testing::Test {
  protected:
    std::optional<std::string> Assemble(const std::string& group) {
        return AssembleIconFile(group, [this](uint16_t id) -> std::optional<std::string_view> {
            auto found = images_.find(id);
            if (found == images_.end()) return std::nullopt;
            return std::string_view(found->second);
        });
    }
    // Image 300 carries three bytes beyond the 12 that its entry declares, which shows that only
    // the declared count is copied.
    std::map<uint16_t, std::string> images_ = {{7, std::string(40, 'a')},
                                               {300, std::string(12, 'b') + "pad"}};
};

TEST_F(IconFile, KeepsEveryImageWithItsDirectoryFieldsAndOffsets) {
    std::optional<std::string> file = Assemble(Group({{16, 16, 40, 7}, {0, 0, 12, 300}}));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 6u + 2 * 16 + 40 + 12);  // the resource's padding is not the image's
    EXPECT_EQ(file->substr(0, 6), std::string("\0\0\1\0\2\0", 6));
    // In the file, each entry keeps the group entry's first 12 bytes, and the 2-byte id becomes a
    // 4-byte offset, making 16 bytes.
    EXPECT_EQ(file->substr(6, 12), Group({{16, 16, 40, 7}}).substr(6, 12));
    EXPECT_EQ(file->substr(22, 12), Group({{0, 0, 12, 300}}).substr(6, 12));
    uint32_t first = U32At(*file, 6 + 12), second = U32At(*file, 22 + 12);
    // The first image follows the header and two entries, 6 + 2 × 16 = 38; the second follows it
    // at 38 + 40 = 78.
    EXPECT_EQ(first, 38u);
    EXPECT_EQ(second, 78u);
    EXPECT_EQ(file->substr(first, 40), images_[7]);
    EXPECT_EQ(file->substr(second), std::string(12, 'b'));
}

TEST_F(IconFile, DamagedGroupsGiveNothing) {
    std::string good = Group({{16, 16, 40, 7}, {32, 32, 12, 300}});
    struct Case {
        const char* what;
        std::string group;
    } cases[] = {
        {"empty", ""},
        {"header cut", good.substr(0, 5)},
        {"entry cut", good.substr(0, good.size() - 1)},
        {"cursor group", Group({{16, 16, 40, 7}}, 2)},
        {"no images", Group({})},
        {"missing image", Group({{16, 16, 40, 8}})},
        {"image shorter than declared", Group({{16, 16, 41, 7}})},
        {"zero-byte image", Group({{16, 16, 0, 7}})},
    };
    // Each case lacks bytes, is not an icon group (type 2), has no entries, names an id the lookup
    // lacks, or declares more bytes than the image holds or none at all; each must give nullopt,
    // not a partial file.
    for (const Case& c : cases) EXPECT_FALSE(Assemble(c.group)) << c.what;
}

TEST(ExtractedIconPath, NamesAfterTheProgramWithThreeDigits) {
    struct Case {
        const wchar_t *folder, *program;
        int number;
        const wchar_t* expected;
    } cases[] = {
        {L"D:\\out", L"C:\\Windows\\calc.exe", 3, L"D:\\out\\calc_003.ico"},
        {L"D:\\out\\", L"C:\\a.b\\my.tool.dll", 12, L"D:\\out\\my.tool_012.ico"},
        {L"D:\\out\\\\", L"noext", 1000, L"D:\\out\\noext_1000.ico"},
    };
    // The name is the program's file name without its last extension, then an underscore and the
    // number padded to three digits. A longer number is kept whole, and trailing backslashes on
    // the folder collapse to one.
    for (const Case& c : cases)
        EXPECT_EQ(ExtractedIconPath(c.folder, c.program, c.number), c.expected);
}

}  // namespace
}  // namespace wq
