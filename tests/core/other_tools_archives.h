// Archives written by other tools into a folder at test time, by the script
// beside the tests: Python's zipfile always, Info-ZIP when it is installed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace wq {

// The archives' file names; none when python3 or the script failed.
inline std::vector<std::string> MakeOtherToolsArchives(const std::filesystem::path& folder) {
    const std::string command =
        std::string("python3 ") + WQ_ZIP_FIXTURES_SCRIPT + " " + folder.string();
    if (std::system(command.c_str()) != 0) return {};
    std::vector<std::string> archives{"python_stored.zip", "python_deflated.zip",
                                      "python_zip64.zip", "python_streamed.zip"};
    if (std::filesystem::exists(folder / "infozip.zip"))
        archives.insert(archives.end(),
                        {"infozip.zip", "infozip_zip64.zip", "infozip_streamed.zip"});
    return archives;
}

}  // namespace wq
