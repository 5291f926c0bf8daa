// The load step of caddock: the print face installed once per process, the
// recorded voice removed at exit.
#include "learning-data/caddock/load/library_load.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

// Runs the process's one-time load step: the first call installs the print face and registers an
// exit handler, which deletes the learner's voice recording from whatever folder is current when
// the process ends.
constexpr const char* kRecordedVoice = "kalvomic.wav";

void delete_recorded_voice() {
    std::error_code error;
    std::string folder = platform::current_folder(error);
    if (folder.empty()) return;
    std::string path = platform::resolve_path(kRecordedVoice, folder);
    if (platform::is_regular_file(path)) platform::delete_regular_file(path, error);
}

}  // namespace

void vcLoadCaddock2001() {
    static std::once_flag loaded;
    // Later and concurrent calls skip this body, so the face is installed and the exit handler
    // registered once however often a program calls either export.
    std::call_once(loaded, [] {
        detail::install_print_face(platform::resolve_path(kPrintFaceSource, platform::installation_folder()));
        std::atexit(delete_recorded_voice);
    });
}

void vcClickSound() { vcLoadCaddock2001(); }

void vcDrawSrcWave(std::int32_t, std::int32_t) {}
void vcDrawManWave(std::int32_t, std::int32_t) {}
void vcDisplayMainDetail(std::int32_t, std::int32_t) {}

}  // namespace caddock
