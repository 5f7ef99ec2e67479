/*
 * Converts window geometry between screen pixels and the 96-DPI units the config file holds, and
 * reads or saves the main form's position, size and side-bar width. Reading scales stored values
 * up to the screen's DPI, and saving scales them back down. A round trip at the same DPI therefore
 * returns the same numbers, up to rounding.
 */
#include "core/config/main_form_geometry.h"

#include "core/config/config_keys.h"

namespace wq {

namespace {

// value * numerator / denominator, rounded half away from zero.
int Rescale(int value, int numerator, int denominator) {
    // Widened to 64 bits so value * numerator cannot overflow int. For example, 1000 at 144 DPI
    // gives 144000, plus half (48), divided by 96, which is 1500.
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    // Division truncates toward zero, so a negative product subtracts half instead of adding it.
    // For example, -1 at 144 DPI gives -144, minus 48 is -192, divided by 96 is -2, which is -1.5
    // rounded away from zero.
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace

int FromDesignDpi(int value, int dpi) {
    return Rescale(value, dpi, kDesignDpi);
}

int ToDesignDpi(int value, int dpi) {
    return Rescale(value, kDesignDpi, dpi);
}

MainFormPlacement ReadMainFormPlacement(TMyIni& config, int dpi) {
    MainFormPlacement placement;
    placement.rememberPosition = Read(config, config::BformXy);
    if (placement.rememberPosition) {
        placement.position = FormPosition{FromDesignDpi(Read(config, config::MFX), dpi),
                                          FromDesignDpi(Read(config, config::MFY), dpi)};
    }
    placement.width = FromDesignDpi(Read(config, config::SelfW), dpi);
    placement.height = FromDesignDpi(Read(config, config::SelfH), dpi);
    return placement;
}

void SaveMainFormBounds(TMyIni& config, bool rememberPosition, const FormBounds& bounds, int dpi) {
    if (rememberPosition) {
        Write(config, config::MFX, ToDesignDpi(bounds.left, dpi));
        Write(config, config::MFY, ToDesignDpi(bounds.top, dpi));
    }
    if (Read(config, config::SelfWH)) {
        Write(config, config::SelfW, ToDesignDpi(bounds.width, dpi));
        Write(config, config::SelfH, ToDesignDpi(bounds.height, dpi));
    }
}

void SaveSideBarWidth(TMyIni& config, int width) {
    // A side bar that sizes itself to its contents never overwrites the stored width.
    if (!Read(config, config::BBarWidth)) Write(config, config::BarWidth, width);
}

}  // namespace wq
