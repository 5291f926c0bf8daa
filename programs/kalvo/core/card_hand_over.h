// Handing words to the card program, for the main window's card making and the
// review window's pages alike: where the program is, and the word list it reads
// (a word line and a meaning line a word, "tmpferranquist.txt" in the
// installation's "tmpfile"), with the program started on that folder and name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace CardHandOver {

inline constexpr std::string_view kProgram = "ferranquist";
inline constexpr std::string_view kListName = "tmpferranquist.txt";

// The card program's binary: beside our own executable, else in the folder its
// installation stored (with or without a final separator). "" after the
// not-installed message.
std::string FindProgram();

// Writes the list of the records at `offsets` of the open book library and starts
// `program` on it without waiting. False after the message (the list could not be
// written, or the program could not be started).
bool WriteListAndStart(const std::string& program, std::span<const std::int32_t> offsets);

}  // namespace CardHandOver
