// Taking the icons out of a program file into separate .ico files.
#pragma once

#include <stdexcept>
#include <string>

namespace wq {

// A folder that cannot be created or an icon file that cannot be written.
class IconFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes each icon of the program file (.exe, .dll) whole, every image as
// stored, to folder\base_NNN.ico, replacing files of those names, and creates
// the folder with its parents when missing. Returns the number of files
// written: 0, creating nothing, when the file holds no icons or cannot be read
// as a program; a damaged icon is skipped (its number is not reused). Throws
// IconFileError; files written before the error stay. Relative paths lie under
// the program folder.
int ExtractIconsToFolder(const std::wstring& programFile, const std::wstring& destinationFolder);

}  // namespace wq
