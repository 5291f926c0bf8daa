// Finding suite windows by title and starting the tray program once.
#include <cstdlib>
#include <string>

#include "common/system/desktop_entry.h"
#include "common/system/launch.h"
#include "common/system/suite_programs.h"
#include "platform/presence/presence.h"
#include "platform/process/process.h"

namespace brambix {

std::intptr_t suite_window_handle(std::string_view title) {
    if (!platform::presence::window_exists(title)) return 0;
    // The title's stem is a hash of its bytes: the same number in every process,
    // kept positive and well above the start results.
    std::string stem = platform::presence::title_stem(title);
    unsigned long long hash = std::stoull(stem.substr(0, 8), nullptr, 16);
    return static_cast<std::intptr_t>((hash & 0x7FFFFFFFull) | 0x100ull);
}

std::intptr_t vcStartHalcyrn(std::string_view command_line) {
    if (std::intptr_t window = suite_window_handle(kTrayWindowTitle)) return window;
    // Test runs keep the launcher from starting, so that none outlives them.
    if (const char* launcher = std::getenv(kTrayLauncherSwitch); launcher && std::string_view(launcher) == "0")
        return system_detail::start_result_code(platform::kProgramMissing);
    std::vector<std::string> arguments = system_detail::command_arguments(command_line);
    if (arguments.empty()) return system_detail::start_result_code(platform::kProgramMissing);
    // Every program is built and installed into one folder: the tray program
    // beside our own executable comes first, the one the command names otherwise.
    std::string program = arguments.front();
    if (const auto slash = program.rfind('/'); slash != std::string::npos && slash > 0)
        program = platform::sibling_program_path(program.substr(0, slash), program.substr(slash + 1));
    arguments.erase(arguments.begin());
    return system_detail::start_result_code(platform::start_detached(program, arguments));
}

}  // namespace brambix
