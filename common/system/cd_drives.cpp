// Searching the mounted volumes for the suite's files.
#include "common/system/cd_drives.h"

#include "common/files/folder_search.h"
#include "platform/paths/paths.h"

namespace brambix {

int vcIfCDROMReady(std::string_view relative_path) {
    for (char letter : platform::volume_drive_letters()) {
        std::string path = std::string(1, letter) + ":\\" + std::string(relative_path);
        // 'E' comes back as 69. Going through unsigned char keeps the code from turning negative,
        // and 0 stays free for "none".
        if (vcIfFileExist(path, 1) == 1) return static_cast<unsigned char>(letter);
    }
    return 0;
}

int vcIfCdFileReady(std::string_view relative_path, std::string& drive) {
    int letter = vcIfCDROMReady(relative_path);
    if (letter == 0) return 0;
    // Gives "E:" without a backslash, so a caller building a path adds its own.
    drive = std::string(1, static_cast<char>(letter)) + ":";
    return 1;
}

}  // namespace brambix
