// The word list's plain core: the rows of a word file (WordListTextFile), the
// count line, the hand-over file of marked words (PortableWordListFile, GBK:
// per word its line, with meanings also its meaning line, an empty line when
// it has none, each ended by CR LF) and the recorder's arguments. Texts of rows
// are GBK as the files hold them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CardWords {

struct WordRow {
    std::string word;     // the word line as read, trimmed
    std::string meaning;  // its meaning line, "" when it has none
    bool marked = false;
    friend bool operator==(const WordRow&, const WordRow&) = default;
};

// The rows of a word file: a line without a byte of 0x80 or above is a word, the
// line after it its meaning when it has such a byte; other lines make no row;
// a last word with nothing after it is a row. Lines are read 198 bytes at a
// time. False, and no rows, when the file cannot be opened.
bool ReadWordFile(const std::string& path, std::vector<WordRow>& rows);

// Replaces the word file by these rows (each word and meaning trimmed, empty ones
// left out) all at once; false, with the file as it was, when it cannot.
bool WriteWordFile(const std::string& path, const std::vector<WordRow>& rows);

// "共<rows>词， 标记了<marked>词".
std::string CountText(int rows, int marked);

// The rows in alphabetical order of their words (without regard to case first).
void SortByWord(std::vector<WordRow>& rows);

// The hand-over text of the marked rows, and the file "tmplunportable.txt" of
// the current folder replaced by it: the number of words written, -1 when the
// file cannot be written (nothing is then changed).
std::string PortableText(const std::vector<WordRow>& rows, bool with_meanings);
int WritePortableFile(const std::vector<WordRow>& rows, bool with_meanings);

// The recorder's modes, by the button that asks for them.
struct RecorderMode {
    std::string_view tag;
    std::string_view mode;
    bool with_meanings;
};
inline constexpr RecorderMode kRecorderModes[] = {
    {"btRecordMp3", "mp3", true},
    {"btRecordCd", "wav", false},
    {"btRecordMp3Cd", "mp3cd", false},
    {"btRecordTape", "tape", true},
};
inline constexpr std::string_view kRecorderProgram = "talbrecht";

// The recorder's argument list: the hand-over file, the mode, the number of
// words and the sound folder, one argument each.
std::vector<std::string> RecorderArguments(std::string_view mode, int words, std::string_view sound_folder);

}  // namespace CardWords
