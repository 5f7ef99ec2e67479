// The skin engine in a window thread: every shipped skin file loads and
// becomes the current look, windows are told, and a file that is missing or
// damaged leaves the built-in look; the look's font, rows and pictures reach
// what the painters ask the engine for.
#include "ui/skin_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "build_path.h"
#include "core/settings/skins.h"
#include "core/skin/skin_file.h"
#include "core/text/unicode.h"

namespace wq::ui {
namespace {

// Counts the look-changed messages that reach a top-level window.
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The count lives in the window's user data, which is zero for a new window, so Told starts at
    // zero in each test.
    if (message == LookChangedMessage())
        SetWindowLongPtrW(window, GWLP_USERDATA, GetWindowLongPtrW(window, GWLP_USERDATA) + 1);
    return DefWindowProcW(window, message, wParam, lParam);
}

class SkinEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSW type{};
        type.lpfnWndProc = CountingProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"WqSkinProbe";
        // The return value is not checked, so later tests still get their window once the class
        // already exists.
        RegisterClassW(&type);
        window_ = CreateWindowExW(0, L"WqSkinProbe", L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(window_);
        // Resetting to the built-in look here lets every test start from it.
        ApplyLook(skin::BuiltInLook());
    }
    LONG_PTR Told() const { return GetWindowLongPtrW(window_, GWLP_USERDATA); }

    static std::wstring Folder() { return std::filesystem::temp_directory_path().wstring(); }
    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        // A missing file reads as an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::wstring Put(const wchar_t* name, const std::string& bytes) {
        std::wstring path = Folder() + L"\\" + name;
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
        return path;
    }

    HWND window_ = nullptr;
};

std::wstring ShippedSkin(std::wstring_view name) {
    return BuildPath(WQ_BUILT_SKINS) + L"\\" + std::wstring(name) + L".skn";
}

TEST_F(SkinEngineTest, EveryShippedSkinBecomesTheCurrentLook) {
    LONG_PTR told = Told();
    for (std::wstring_view name : SkinNames()) {
        std::wstring path = ShippedSkin(name);
        SCOPED_TRACE(WideToUtf8(path));
        // The expected look is parsed separately from the same bytes, so ApplySkinFile must end
        // with an equal look.
        std::optional<skin::Look> expected = skin::ParseSkin(Bytes(path));
        ASSERT_TRUE(expected);
        // Each shipped skin differs from the built-in look, so a silent fall-back would fail the
        // next check.
        EXPECT_NE(*expected, skin::BuiltInLook());
        EXPECT_TRUE(ApplySkinFile(path));
        EXPECT_EQ(CurrentLook(), *expected);
        // Each successful load notifies the window exactly once more.
        EXPECT_EQ(Told(), ++told);
    }
}

TEST_F(SkinEngineTest, AMissingOrDamagedFileLeavesTheBuiltInLook) {
    std::string good = Bytes(ShippedSkin(L"BlackBrilliant"));
    ASSERT_FALSE(good.empty());
    // The fixed seed 3 makes the noise the same on every run.
    std::mt19937 random(3);
    std::string noise(400, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string flipped = good;
    // XOR with 0x5A changes four bits of the middle byte.
    flipped[good.size() / 2] ^= 0x5A;
    const std::wstring files[] = {
        Folder() + L"\\no such skin.skn",
        Put(L"wq_truncated.skn", good.substr(0, good.size() - 5)),
        Put(L"wq_random.skn", noise),
        Put(L"wq_flipped.skn", flipped),
        Folder(),  // a folder
    };
    for (const std::wstring& file : files) {
        // Loading a real skin first makes the fall-back to the built-in look visible as a change.
        ASSERT_TRUE(ApplySkinFile(ShippedSkin(L"BlackBrilliant")));
        LONG_PTR told = Told();
        EXPECT_FALSE(ApplySkinFile(file)) << WideToUtf8(file);
        EXPECT_EQ(CurrentLook(), skin::BuiltInLook()) << WideToUtf8(file);
        // A failed load still sends one notification, since the look does change.
        EXPECT_EQ(Told(), told + 1) << "windows repaint with the built-in look";
    }
}

// Returning 1 skips vertical faces and the excluded face so enumeration goes on; the first other
// face is stored, and returning 0 stops the enumeration.
int CALLBACK NoteOtherFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    auto& face = *reinterpret_cast<std::wstring*>(found);
    // Vertical faces ("@...") stand for the same family.
    if (font->lfFaceName[0] == L'@' || face == font->lfFaceName) return 1;
    face = font->lfFaceName;
    return 0;
}

// An installed face other than `besides`, for the skin to ask for.
std::wstring InstalledFaceOtherThan(const std::wstring& besides) {
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    std::wstring face = besides;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &all, NoteOtherFace, reinterpret_cast<LPARAM>(&face), 0);
    ReleaseDC(nullptr, screen);
    // An empty string means the system has no other face.
    return face == besides ? L"" : face;
}

LOGFONTW FontOf(const UiFont& font) {
    LOGFONTW read{};
    // The LOGFONTW is read back from the font handle itself, so the check covers the font actually
    // created.
    GetObjectW(font.Handle(), sizeof(read), &read);
    return read;
}

TEST_F(SkinEngineTest, TheSkinsFontRowsAndPicturesReachThePainters) {
    // 144 DPI is one and a half times the 96 DPI base.
    const Dpi dpi{144};
    LOGFONTW message = MessageFontOf(dpi, FW_SEMIBOLD);
    ApplyLook(skin::BuiltInLook());
    LOGFONTW builtIn = FontOf(SkinFont(dpi, FW_SEMIBOLD));
    EXPECT_STREQ(builtIn.lfFaceName, message.lfFaceName);
    EXPECT_EQ(builtIn.lfHeight, message.lfHeight);
    EXPECT_EQ(SkinRow(Dpi{96}, skin::BuiltInLook().captionHeight, 16), 30);

    const std::wstring face = InstalledFaceOtherThan(message.lfFaceName);
    ASSERT_FALSE(face.empty()) << "no second face on this system";
    skin::Look look;
    look.fontFace = WideToUtf8(face);
    look.fontSize = 12;
    look.captionHeight = 40;
    EXPECT_TRUE(ApplySkinFile(Put(L"wq_font.skn", skin::WriteLook(look))));
    LOGFONTW skinned = FontOf(SkinFont(dpi, FW_SEMIBOLD));
    EXPECT_EQ(skinned.lfFaceName, face);
    // 12 points at 144 DPI is 12 × 144 / 72 = 24 pixels, negative because it is a character
    // height.
    EXPECT_EQ(skinned.lfHeight, -24);  // 12 points at 144 DPI
    EXPECT_EQ(skinned.lfWeight, FW_SEMIBOLD);
    // A caption height of 40 at 144 DPI scales to 60; with 70-pixel text the row grows instead, to
    // 76.
    EXPECT_EQ(SkinRow(dpi, CurrentLook().captionHeight, 20), 60);
    EXPECT_EQ(SkinRow(dpi, CurrentLook().captionHeight, 70), 76) << "never lower than its text";

    // A face this system lacks: the message face, at the skin's size.
    look.fontFace = "Wq No Such Face";
    EXPECT_TRUE(ApplySkinFile(Put(L"wq_face.skn", skin::WriteLook(look))));
    // No weight is passed here, so only the face and height are checked.
    LOGFONTW fallBack = FontOf(SkinFont(dpi));
    EXPECT_STREQ(fallBack.lfFaceName, message.lfFaceName);
    EXPECT_EQ(fallBack.lfHeight, -24);

    ASSERT_TRUE(ApplySkinFile(ShippedSkin(L"BlackBrilliant")));
    EXPECT_EQ(CurrentLook().captionHeight, 36);
    EXPECT_EQ(CurrentLook().fontSize, 10);
    EXPECT_FALSE(CurrentLook().captionPicture.empty());
    EXPECT_FALSE(CurrentLook().bandPicture.empty());
    HDC dc = CreateCompatibleDC(nullptr);
    RECT area{0, 0, 10, 10};
    // The shipped skin has a caption picture, so painting succeeds; the built-in look has none, so
    // the same call then returns false.
    EXPECT_TRUE(PaintPicture(dc, CurrentLook().captionPicture, area, area));
    ApplyLook(skin::BuiltInLook());
    EXPECT_FALSE(PaintPicture(dc, CurrentLook().captionPicture, area, area)) << "no picture";
    DeleteDC(dc);
}

}  // namespace
}  // namespace wq::ui
