// Any bytes as a suite path: parsing and the lexical conversions must hold up.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/paths/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view path(reinterpret_cast<const char*>(data), size);
    platform::SuitePath parsed = platform::parse_suite_path(path);
    for (const std::string& component : parsed.components) {
        if (component.empty()) __builtin_trap();
    }
    if (platform::suite_folder_part(path) + platform::suite_name_part(path) != path) __builtin_trap();
    std::string posix = platform::to_posix_path(path);
    std::string back = platform::to_suite_path(posix);
    (void)back;
    return 0;
}
