/*
 * Copies ready-made skin pictures and phonetic fonts from their source folders into an
 * installation folder, overwriting files of the same name. The two functions are independent of
 * each other. Both stop at the first file that fails, name it in `error` and leave the files
 * copied before it in place.
 */
#include "demo/generated_files.h"

#include <filesystem>
#include <system_error>

namespace demo {

int copy_default_skin(const std::string& skin_folder, const std::string& installation, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    int copied = 0;
    for (const char* root : {"kalvointerface", "fqinterface", "ombrelinterface", "HalcyrnInterface"}) {
        const fs::path from = fs::path(skin_folder) / root;
        if (!fs::is_directory(from, code)) continue;
        for (const fs::directory_entry& item : fs::recursive_directory_iterator(from, code)) {
            if (!item.is_regular_file()) continue;
            // The path relative to the skin root is kept, so a picture in a subfolder lands in the
            // same subfolder of the installation.
            const fs::path to = fs::path(installation) / root / fs::relative(item.path(), from);
            // copy_file makes no folders, so the parent has to exist first.
            fs::create_directories(to.parent_path(), code);
            if (!code) fs::copy_file(item.path(), to, fs::copy_options::overwrite_existing, code);
            if (code) {
                error = "cannot copy the skin picture " + item.path().string() + ": " + code.message();
                return -1;
            }
            ++copied;
        }
    }
    if (code) {
        error = "cannot read the skin folder " + skin_folder + ": " + code.message();
        return -1;
    }
    return copied;
}

bool copy_phonetic_fonts(const std::string& fonts_folder, const std::string& installation, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::path to = fs::path(installation) / "font";
    fs::create_directories(to, code);
    for (const char* face : {"pron.fon", "qvxlunprn.ttf"}) {
        // This call overwrites the code of create_directories; a "font" folder that could not be
        // made shows up here as a failed copy.
        fs::copy_file(fs::path(fonts_folder) / face, to / face, fs::copy_options::overwrite_existing, code);
        if (code) {
            error = "cannot copy the phonetic face " + (fs::path(fonts_folder) / face).string() + ": " + code.message();
            return false;
        }
    }
    return true;
}

}  // namespace demo
