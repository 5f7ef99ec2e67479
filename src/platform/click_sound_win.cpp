#include <windows.h>

#include <mmsystem.h>

#include "platform/click_sound.h"
#include "platform/module_function.h"
#include "platform/process.h"

namespace wq {
namespace {

using PlaySoundProc = BOOL(WINAPI*)(LPCWSTR sound, HMODULE module, DWORD flags);

// The sound system is loaded when a sound first plays, not at every start.
PlaySoundProc PlaySoundFunction() {
    static const PlaySoundProc play = [] {
        HMODULE winmm = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return FindModuleFunction<PlaySoundProc>(winmm, "PlaySoundW");
    }();
    return play;
}

}  // namespace

void PlayClickSound(const TPlayMUSIC& sound) {
    if (!sound.Enabled || !FileExists(sound.FileName)) return;
    PlaySoundProc play = PlaySoundFunction();
    // No default beep stands in for a file that cannot be played.
    if (play) play(sound.FileName.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace wq
