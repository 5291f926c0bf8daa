/*
 * Cuts a command string into arguments in one pass over its trimmed text: a flag tracks whether
 * the walk is inside quotes, a blank outside them ends a piece, and unquote cleans each piece as
 * it is stored.
 */
#include "platform/process/command_line.h"

namespace platform {
namespace {

constexpr char kBlank = ' ';
constexpr char kQuote = '"';

std::string_view trim_blanks(std::string_view line) {
    const auto first = line.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(kBlank);
    return line.substr(first, last - first + 1);
}

// A quoted argument loses its first and last characters; a lone quote leaves nothing.
std::string unquote(std::string_view argument) {
    if (argument.empty() || argument.front() != kQuote) return std::string(argument);
    if (argument.size() < 2) return {};
    // The last character goes whatever it is: `"ab"c` becomes `ab"`.
    return std::string(argument.substr(1, argument.size() - 2));
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view line) {
    const std::string_view text = trim_blanks(line);
    std::vector<std::string> arguments;
    if (text.empty()) return arguments;

    bool inside_quotes = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kQuote) {
            inside_quotes = !inside_quotes;
        } else if (text[i] == kBlank && !inside_quotes) {
            arguments.push_back(unquote(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // No blank follows the last argument, so it is stored here; an unclosed quote also runs to
    // this point.
    arguments.push_back(unquote(text.substr(start)));
    return arguments;
}

}  // namespace platform
