#include "core/config/main_form_geometry.h"

#include "core/config/config_keys.h"

namespace wq {

MainFormPlacement ReadMainFormPlacement(TMyIni& config) {
    MainFormPlacement placement;
    placement.rememberPosition = Read(config, config::BformXy);
    if (placement.rememberPosition) {
        placement.position = FormPosition{Read(config, config::MFX), Read(config, config::MFY)};
    }
    placement.width = Read(config, config::SelfW);
    placement.height = Read(config, config::SelfH);
    return placement;
}

void SaveMainFormBounds(TMyIni& config, bool rememberPosition, const FormBounds& bounds) {
    if (rememberPosition) {
        Write(config, config::MFX, bounds.left);
        Write(config, config::MFY, bounds.top);
    }
    if (Read(config, config::SelfWH)) {
        Write(config, config::SelfW, bounds.width);
        Write(config, config::SelfH, bounds.height);
    }
}

void SaveSideBarWidth(TMyIni& config, int width) {
    if (!Read(config, config::BBarWidth)) Write(config, config::BarWidth, width);
}

}  // namespace wq
