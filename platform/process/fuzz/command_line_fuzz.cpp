// Fuzzes the command-line splitter: the arguments never hold more bytes than the
// line, and a line without double quotes splits into arguments without blanks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/process/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto arguments = platform::split_command_line(line);
    std::size_t total = 0;
    const bool quoted = line.find('"') != std::string_view::npos;
    for (const auto& argument : arguments) {
        total += argument.size();
        if (!quoted && argument.find(' ') != std::string::npos) std::abort();
    }
    if (total > size) std::abort();
    return 0;
}
