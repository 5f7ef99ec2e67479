/*
 * Lists the skins offered and builds each skin's file and preview paths from a program folder,
 * which is joined as is and so must end in a separator.
 */
#include "core/settings/skins.h"

#include <array>

namespace wq {
namespace {

constexpr std::array<std::wstring_view, 16> kSkinNames{
    L"2010Black_Aero", L"2010Blue_Aero", L"2010Silver_Aero", L"Air2_Aero",
    L"Amazing_Aero",   L"Andromeda",     L"BlackBrilliant",  L"BlueBrilliant",
    L"Charm_Aero",     L"ipx",           L"Laconic",         L"LightBusiness",
    L"Magnificient",   L"SLMedia",       L"Superiority",     L"VisionEx",
};

constexpr size_t kExtensionLength = 4;

}  // namespace

std::span<const std::wstring_view> SkinNames() {
    return kSkinNames;
}

std::wstring SkinNameOf(std::wstring_view skinFile) {
    size_t slash = skinFile.find_last_of(L"\\/");
    std::wstring_view name =
        slash == std::wstring_view::npos ? skinFile : skinFile.substr(slash + 1);
    // The last four characters are dropped without being checked. Example:
    // "C:\Wq\Skins\Laconic.skn" gives "Laconic", and "ab" gives empty.
    if (name.size() < kExtensionLength) return {};
    return std::wstring(name.substr(0, name.size() - kExtensionLength));
}

std::wstring SkinFileOf(const std::wstring& programFolder, std::wstring_view name) {
    return programFolder + L"Skins\\" + std::wstring(name) + L".skn";
}

std::wstring SkinPreviewOf(const std::wstring& programFolder, std::wstring_view name) {
    return programFolder + L"Images\\SKINIMG\\" + std::wstring(name) + L".jpg";
}

}  // namespace wq
