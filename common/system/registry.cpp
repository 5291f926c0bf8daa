// Registry values over the settings store.
#include "common/system/registry.h"

#include "platform/folders/folders.h"
#include "platform/settings/registry.h"

namespace brambix {

namespace reg = platform::settings;

int vcNtOr95() { return 5; }

int vcGetSystemDir(std::string& folder) {
    folder = platform::windows_folder() + "/system32";
    return static_cast<int>(folder.size());
}

// `value` is written only on success, so a default the caller put there survives a failed read.
int vcGetKeyValueInt(std::string_view root, std::string_view subkey, std::string_view name, std::int32_t& value) {
    auto found = reg::registry_read(root, subkey, name);
    if (!found || found->kind != reg::RegistryValue::Kind::Number) return -1;
    value = found->number;
    return 0;
}

int vcGetKeyValueString(std::string_view root, std::string_view subkey, std::string_view name, std::string& text,
                        int& size) {
    // Emptied before the lookup, so that a failure leaves no old text behind.
    text.clear();
    auto found = reg::registry_read(root, subkey, name);
    // A missing value leaves `size` as it was, while one that does not fit changes it; that tells
    // the two -1 results apart.
    if (!found) return -1;
    std::size_t needed = found->text.size() + 1;
    // The sign is tested first because a negative size cast to std::size_t would turn huge and
    // pass as enough room. The text "abc" needs 4 bytes: a size of 3 gives -1 and comes back as 4.
    if (size <= 0 || needed > static_cast<std::size_t>(size)) {
        size = static_cast<int>(needed);
        return -1;
    }
    text = std::move(found->text);
    size = static_cast<int>(needed);
    return 0;
}

int vcWriteKeyValueInt(std::string_view root, std::string_view subkey, std::string_view name, std::int32_t value) {
    return reg::registry_write_number(root, subkey, name, value) ? 0 : -1;
}

int vcWriteKeyValueString(std::string_view root, std::string_view subkey, std::string_view name,
                          std::string_view text) {
    return reg::registry_write_text(root, subkey, name, text) ? 0 : -1;
}

int vcDeleteKeyValue(std::string_view root, std::string_view subkey, std::string_view name) {
    // A failed delete is settled by a read: finding nothing there counts as success.
    if (reg::registry_delete(root, subkey, name)) return 0;
    return reg::registry_read(root, subkey, name) ? -1 : 0;
}

void GetSentavoInstallPath(std::string& folder) {
    int size = registry_detail::kUnlimitedRoom;
    if (vcGetKeyValueString(reg::kCurrentUser, registry_detail::kSentavoKey, registry_detail::kSentavoValue, folder,
                            size) != 0)
        folder.clear();
}

int vcSetStartupRunService(std::string_view name, std::string_view command_line) {
    return vcWriteKeyValueString(reg::kLocalMachine, registry_detail::kRunServicesKey, name, command_line);
}

int vcRemoveStartupRunService(std::string_view name) {
    // The answer of the delete is not passed on; callers get 0 in either case.
    vcDeleteKeyValue(reg::kLocalMachine, registry_detail::kRunServicesKey, name);
    return 0;
}

int vcRemoveNavigateSnd(std::string& sound_path) {
    int size = registry_detail::kUnlimitedRoom;
    // Read before the write below replaces the value. The caller has to keep this path, since
    // vcSetNavigateSnd needs it to bring the sound back; a failed read shows only as an empty
    // path.
    if (vcGetKeyValueString(reg::kCurrentUser, registry_detail::kNavigateSoundKey, "", sound_path, size) != 0)
        sound_path.clear();
    return vcWriteKeyValueString(reg::kCurrentUser, registry_detail::kNavigateSoundKey, "", "");
}

int vcSetNavigateSnd(std::string_view sound_path) {
    return vcWriteKeyValueString(reg::kCurrentUser, registry_detail::kNavigateSoundKey, "", sound_path);
}

}  // namespace brambix
