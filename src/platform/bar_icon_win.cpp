/*
 * Keeps the side bar's icons in one common-controls image list and loads list icon files into it
 * at the list's current size. FindBarIconFile tries the Images\Icons folder before the path as
 * given. LoadBarIcon loads the found file with LoadImageW and adds a copy to the list.
 */
#include "platform/bar_icon.h"

#include <string>

#include "core/launch/run_item.h"
#include "platform/process.h"
#include "platform/sys_icons.h"

namespace wq {
namespace {

constexpr int kIconSize = 32;

}  // namespace

std::wstring FindBarIconFile(std::wstring_view iconFile, std::wstring_view programFolder) {
    if (iconFile.empty()) return {};
    std::wstring inIconFolder =
        std::wstring(programFolder).append(L"Images\\Icons\\").append(iconFile);
    if (FileExists(inIconFolder)) return inIconFolder;
    std::wstring asPath = InProgramFolder(iconFile, programFolder);
    return FileExists(asPath) ? asPath : std::wstring();
}

// Starts empty, grows by 8 images at a time, and uses 32-bit colour plus a mask.
BarIcon::BarIcon() : list_(ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 0, 8)) {}

BarIcon::~BarIcon() {
    if (list_) ImageList_Destroy(list_);
}

int BarIcon::Count() const {
    return ImageList_GetImageCount(list_);
}

int BarIcon::IconSize() const {
    int width = 0, height = 0;
    ImageList_GetIconSize(list_, &width, &height);
    return width;
}

void BarIcon::SetIconSize(int size) {
    // ImageList_SetIconSize removes every image, so an unchanged size is left alone and existing
    // indexes stay valid.
    if (size != IconSize()) ImageList_SetIconSize(list_, size, size);
}

int BarIcon::Add(HICON icon) {
    return ImageList_AddIcon(list_, icon);
}

int LoadBarIcon(BarIcon& barIcon, std::wstring_view iconFile, std::wstring_view programFolder) {
    if (iconFile.empty()) return -1;
    std::wstring path = FindBarIconFile(iconFile, programFolder);
    if (path.empty()) return -1;
    int size = barIcon.IconSize();
    UniqueIcon icon(static_cast<HICON>(
        LoadImageW(nullptr, path.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE)));
    // ImageList_AddIcon copies the image, so the loaded icon is not needed after this; an icon
    // that fails to load gives -1.
    return icon ? barIcon.Add(icon.get()) : -1;
}

}  // namespace wq
