// The click sounds of the side bar and the lists.
#pragma once

#include "core/config/main_form_settings.h"

namespace wq {

// Starts the sound and returns at once; silence when it is off, its file is
// missing or cannot be played.
void PlayClickSound(const TPlayMUSIC& sound);

}  // namespace wq
