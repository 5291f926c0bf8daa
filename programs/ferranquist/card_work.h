// The card print window's plain core: words on sheets of 21, the page range a
// learner types, and the card work file "outputfiles\realcard.tmp" that the
// sheet printing reads back (fronts, the line "@@@@", backs; GBK, CR LF).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brambix {
struct MeanLibObj;
struct DictObject;
}  // namespace brambix

namespace CardWork {

struct CardWord {
    std::string word, meaning;  // GBK, as the marking list holds them
};

inline constexpr std::string_view kWorkFile = "outputfiles\\realcard.tmp";
inline constexpr std::string_view kMeanLib = "fqdict/wmallmeanpron.idx";
inline constexpr std::string_view kDictIndex = "fqdict/sorvec.idx";
inline constexpr std::string_view kDictExplain = "fqdict/sorvec.lib";

int PageCount(int words);  // sheets of 21, rounded up

// The range typed into the two boxes (leading numbers, rounded), 1-based. ""
// when it is sound, else the message that refuses it (GBK).
std::string CheckPageRange(std::string_view start_text, std::string_view end_text, int page_count, int& first,
                           int& last);

// A word that would read back as the line between fronts and backs; it is left
// out of the work file, or every later card would land on the wrong side.
bool IsSeparatorWord(std::string_view word);

// The pronunciation line of a card: on a front (styles 1 and 2) from the meaning
// library, else the dictionary; on a back (style 0) from the dictionary alone.
// Two blanks when there is none, else the print face's codes without the first
// and last character.
std::string PronLine(brambix::MeanLibObj& meanings, brambix::DictObject& dictionary, std::string_view word,
                     bool front);

// The bytes of the work file for the words of pages first..last (1-based) in the
// style; `cards` gets the number of cards in it.
std::string RealCardBytes(const std::vector<CardWord>& words, int first, int last, int style,
                          brambix::MeanLibObj& meanings, brambix::DictObject& dictionary, int& cards);

// The whole step before a print: the range checked, the dictionaries of the
// installation folder opened, the work file written there. 1 with the number of
// cards and sheets, or -1 with the message to show ("" for none).
struct WorkFileResult {
    int result = -1;
    int cards = 0;
    int sheets = 0;
    std::string message;
};
WorkFileResult GenRealCardFile(const std::vector<CardWord>& words, std::string_view start_text,
                               std::string_view end_text, int style, const std::string& installation);

// The work file's path in the installation folder; "" when it cannot be named.
std::string WorkFilePath(const std::string& installation);

}  // namespace CardWork
