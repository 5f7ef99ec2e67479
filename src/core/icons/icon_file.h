// Icon files taken whole out of a program: a program keeps each icon as a
// group directory that names its images by resource id; an .ico file keeps
// the same directory with the images behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wq {

// The image resource with the id, or nothing when the program has none.
using IconImageSource = std::function<std::optional<std::string_view>(uint16_t id)>;

// The bytes of an .ico file holding every image of the group, as stored.
// Nothing when the directory is damaged or empty, or an image is missing or
// shorter than the directory says.
std::optional<std::string> AssembleIconFile(std::string_view groupDirectory,
                                            const IconImageSource& imageOf);

// folder\<program base name>_<number, at least three digits>.ico
std::wstring ExtractedIconPath(std::wstring_view folder, std::wstring_view programFile, int number);

}  // namespace wq
