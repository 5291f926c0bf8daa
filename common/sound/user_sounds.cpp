// Where the learner's sentence recordings lie; see user_sounds.h.
#include "common/sound/user_sounds.h"

#include "platform/settings/registry.h"

namespace brambix {
namespace {

// Where the sentence product records its installation folder.
constexpr std::string_view kSentavoKey = "Software\\Tarvinsoft\\Sentavo";
constexpr std::string_view kSentavoValue = "InstallPath";

}  // namespace

std::string sentence_user_sound_folder() {
    auto value = platform::settings::registry_read(platform::settings::kCurrentUser, kSentavoKey, kSentavoValue);
    if (!value || value->text.empty()) return {};
    std::string folder = value->text;
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + std::string(kUserSoundFolder) + "\\";
}

}  // namespace brambix
