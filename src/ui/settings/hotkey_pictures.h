// The pictures of Button_SetHotkey, drawn for the screen's DPI: a white tick
// on a green disc for its set mode, a white cross on a red disc for its
// delete mode.
#pragma once

#include <windows.h>

#include "ui/ui_metrics.h"

namespace wq::ui {

class HotKeyPictures {
  public:
    explicit HotKeyPictures(Dpi dpi);
    ~HotKeyPictures();
    HotKeyPictures(const HotKeyPictures&) = delete;
    HotKeyPictures& operator=(const HotKeyPictures&) = delete;

    HBITMAP SetPicture() const { return set_; }
    HBITMAP DeletePicture() const { return delete_; }

  private:
    HBITMAP set_;
    HBITMAP delete_;
};

}  // namespace wq::ui
