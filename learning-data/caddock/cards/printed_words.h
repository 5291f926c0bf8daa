// The words that the card work file and the print files write: a record of the
// open book library or card library read through the record readers, made safe
// for a file of lines and paragraphs, with its pronunciation as the print face
// QVPhonetic shows it. Both writers take their words from here, so a word reads
// the same on a card and on a printed list.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace caddock::detail {

enum class WordSource { Book, Card };

struct PrintedWord {
    std::string word;
    std::string pron;  // between slashes in the print face's codes, "" when none
    std::string explanation;
};

// Each field ends at a '$' or NUL that a reader's window reached (the bytes after
// it belong to the next record) and has its line breaks turned into blanks, so a
// word is always one line of a card file and one paragraph of a print file.
PrintedWord printed_word(WordSource source, std::int32_t offset);

// A bracketed book pronunciation in the print face's codes, moved one place right
// with "/" and a blank in its first two places and "/" in its last: "[ab]", which
// the face reads "/ ab/", becomes "/  ab/". "" stays "".
std::string printed_pron(std::string_view bracketed);

// The first `count` offsets; false when count is negative or more than given.
bool first_offsets(std::span<const std::int32_t> offsets, int count, std::span<const std::int32_t>& first);

inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace caddock::detail
