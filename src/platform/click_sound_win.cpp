#include <windows.h>

#include <mmsystem.h>

#include "platform/click_sound.h"
#include "platform/process.h"

namespace wq {

void PlayClickSound(const TPlayMUSIC& sound) {
    if (!sound.Enabled || !FileExists(sound.FileName)) return;
    // No default beep stands in for a file that cannot be played.
    PlaySoundW(sound.FileName.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace wq
