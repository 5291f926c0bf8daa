// Where the learner's sentence recordings lie; see user_sounds.h.
#include "common/sound/user_sounds.h"

#include "common/system/registry.h"

namespace brambix {

std::string sentence_user_sound_folder() {
    std::string folder;
    GetSentavoInstallPath(folder);
    if (folder.empty()) return {};
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + std::string(kUserSoundFolder) + "\\";
}

}  // namespace brambix
