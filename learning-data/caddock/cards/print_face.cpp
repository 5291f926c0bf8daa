// The print face install; see print_face.h.
#include "learning-data/caddock/cards/print_face.h"

#include <dlfcn.h>
#include <unistd.h>

#include <system_error>

#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/process/process.h"

namespace caddock {
namespace {

constexpr const char* kFontCache = "fc-cache";

// Lets a process that already uses fontconfig (any Qt program) see the new face
// at once; a process without fontconfig loaded is left alone.
void register_with_fontconfig(const std::string& font_path) {
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!fontconfig) return;
    using AddFile = int (*)(void*, const unsigned char*);
    if (auto add = reinterpret_cast<AddFile>(dlsym(fontconfig, "FcConfigAppFontAddFile")))
        add(nullptr, reinterpret_cast<const unsigned char*>(font_path.c_str()));
    dlclose(fontconfig);
}

}  // namespace

namespace detail {

bool install_print_face(const std::string& source) {
    std::error_code error;
    std::string fonts = platform::ensure_fonts_folder(error);
    if (fonts.empty()) return false;
    std::string target = fonts + "/" + kPrintFaceFile;
    if (platform::file_exists(target)) return false;
    if (source.empty() || !platform::is_regular_file(source)) return false;
    // Copied under a private name, then renamed without replacing, so a face
    // that appeared meanwhile is never overwritten and no half file is seen.
    std::string partial = target + ".part-" + std::to_string(::getpid());
    if (!platform::copy_file(source, partial, error)) {
        platform::delete_regular_file(partial, error);
        return false;
    }
    if (!platform::rename_no_replace(partial, target, error)) {
        platform::delete_regular_file(partial, error);
        return false;
    }
    platform::run_and_wait(kFontCache, {fonts});
    register_with_fontconfig(target);
    return true;
}

}  // namespace detail
}  // namespace caddock
