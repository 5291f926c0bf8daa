// Starting programs: always from an argument list, never through a shell, so no
// argument can change the command. A program is either detached (its own
// session, reparented away from us at once, so no zombie is ever left) or waited
// for (its exit code comes back). Failures come back as negative codes, which a
// waited-for exit code (0 to 255) never is; nothing here throws.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace platform {

// Results of starting a program.
enum ProcessResult : int {
    kProcessStarted = 0,          // a detached start succeeded
    kProgramMissing = -1,         // no such file, or not found on PATH
    kProgramNotExecutable = -2,   // exists but cannot be run (no permission, a folder, not a program)
    kProcessStartFailed = -3,     // the system refused to make the process (resources)
    kProcessEndedBySignal = -4,   // a waited-for program was killed instead of exiting
    kProcessBadArgument = -5,     // an empty program name, or an argument holding a NUL byte
    kProcessTimedOut = -6,        // a waited-for program overran its time and was ended
};

// The binary a suite program name stands for in the installation folder:
// "Kalvo.EXE" becomes "<folder>/kalvo" (the binary's name as platform/paths gives
// it). A name with a folder part is a suite path, relative to the installation
// folder unless absolute; existing components are matched without regard to case.
// "" for an empty name.
PLATFORM_API std::string suite_program_path(std::string_view install_folder, std::string_view program_name);

// The running program's own executable (from /proc/self/exe), and its folder;
// "" when it cannot be read.
PLATFORM_API std::string own_program_path();
PLATFORM_API std::string own_program_folder();

// A sibling program of the suite: the binary beside our own executable when it is
// there (every program is built and installed into one folder), else the one in
// `fallback_folder`, as suite_program_path gives it. "" for an empty name.
PLATFORM_API std::string sibling_program_path(std::string_view fallback_folder, std::string_view program_name);

// Starts `program` with `arguments` (argv[1] on; argv[0] is the program as
// given) and returns at once. A program without '/' is looked up on PATH.
// The program gets a session of its own and no descriptors beyond 0, 1 and 2.
// kProcessStarted, or a failure code.
PLATFORM_API int start_detached(const std::string& program, const std::vector<std::string>& arguments);

// Starts `program` in a session of its own and watches it for `watch`: its exit
// code when it ended within that time with a failure (1 to 255),
// kProcessEndedBySignal when killed, else kProcessStarted (it ended well, or it
// still runs and is reaped whenever it ends). For openers that fail at once.
PLATFORM_API int start_watched(const std::string& program, const std::vector<std::string>& arguments,
                               std::chrono::milliseconds watch);

// Starts `program` like start_detached, but in our session, and blocks until it
// ends. Its exit code (0 to 255), or a failure code.
PLATFORM_API int run_and_wait(const std::string& program, const std::vector<std::string>& arguments);

// Starts `program` in a session of its own and blocks until it ends, for at most
// `limit`: a program still running then is killed with its whole process group
// and kProcessTimedOut comes back. Otherwise its exit code, or a failure code.
PLATFORM_API int run_and_wait_at_most(const std::string& program, const std::vector<std::string>& arguments,
                                      std::chrono::milliseconds limit);

}  // namespace platform
