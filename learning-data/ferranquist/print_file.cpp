// The card program's print files; see print_file.h.
#include "learning-data/ferranquist/print_file.h"

#include <optional>
#include <system_error>
#include <vector>

#include "common/text/strings.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/phonetic/phonetic.h"

namespace ferranquist {
namespace {

using Rtf = caddock::RtfPieces;
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kParagraphMark = "\\par";
constexpr std::string_view kNoPron = "[]";

struct ListedWord {
    std::string word;
    std::string meaning;  // "" when the list gives none
};

std::string trimmed(std::string line) {
    brambix::Ltrim(line);
    brambix::StrongRtrim(line);
    return line;
}

// The words of the list with the meaning lines that follow them.
std::vector<ListedWord> listed_words(const std::string& bytes) {
    // The whole list is cut into trimmed lines first, because pairing a word with its meaning
    // needs a look at the following line.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        // A last line without LF runs to the end of the bytes; at then becomes size + 1, which
        // ends the loop.
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(trimmed(bytes.substr(at, end - at)));
        at = end + 1;
    }
    auto is_word = [](const std::string& line) { return !line.empty() && brambix::IsEnglishWord(line) == 1; };
    std::vector<ListedWord> words;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!is_word(lines[i])) continue;
        ListedWord listed{lines[i], {}};
        // With the lines "apple", "pear" and a GBK line, apple gets no meaning and pear gets the
        // GBK line. An empty line after a word is not a word either, so it is taken as that word's
        // meaning and leaves it "".
        if (i + 1 < lines.size() && !is_word(lines[i + 1])) listed.meaning = lines[++i];
        words.push_back(std::move(listed));
    }
    return words;
}

// The meaning (when the list gave none) and the pronunciation looked up; the
// pronunciation in the print face's codes, "" when none.
void look_up(brambix::MeanLibObj& meanings, brambix::DictObject& dictionary, ListedWord& listed,
             std::string& pron) {
    std::string meaning;
    pron.clear();
    bool found = brambix::vcCmGetMeanLibMeanAndPron(meanings, listed.word, meaning, pron) >= 0;
    // The dictionary is asked only when the library look-up fails; an entry found there without a
    // pronunciation is not completed from the dictionary.
    if (!found && dictionary.index_stream != nullptr && dictionary.explain_stream != nullptr) {
        found = brambix::vcCmGetDictMeanAndPron(dictionary, listed.word, &meaning, &pron) >= 0;
    }
    if (!found) {
        // A failed look-up may have left text in pron, and the caller prints whatever is not
        // empty.
        pron.clear();
        return;
    }
    // A meaning given by the list wins over the one looked up.
    if (listed.meaning.empty()) listed.meaning = meaning;
    // Compared before the conversion, while the text is still in the book's form; "[]" counts as
    // no pronunciation.
    if (pron == kNoPron) pron.clear();
    if (!pron.empty()) vcPronConvert(pron);
}

// Escapes the three texts once, then joins them in the order the type asks for, each piece
// preceded by its own font switch.
void append_paragraph(std::string& file, int type, const std::string& word, const std::string& pron,
                      const std::string& meaning) {
    namespace detail = caddock::detail;
    const std::string w = detail::rtf_escaped(word);
    const std::string e = detail::rtf_escaped(meaning, Rtf::kEscapedMeaningLimit);
    // Without a pronunciation f stays wholly empty, font switch included, so that type 5 can test
    // it and leave out the line.
    const std::string f = pron.empty() ? "" : std::string(Rtf::kPronFont) + detail::rtf_escaped(pron);
    file += Rtf::kParagraph;
    switch (type) {
        case PrintTypes::kWordPronMeaning:
            // The tabs follow from the length of the unescaped word, since the bytes added by
            // escaping do not show in print.
            file.append(kBoldWordFont).append(w).append(detail::rtf_tabs_after(word.size(), kWordTabStops));
            file.append(f).append(Rtf::kTwoBlanks).append(Rtf::kMeaningFont).append(e);
            break;
        case PrintTypes::kWordMeaningPron:
            file.append(kBoldWordFont).append(w).append(detail::rtf_tabs_after(word.size(), kWordTabStops));
            file.append(Rtf::kMeaningFont).append(e).append(Rtf::kTwoBlanks).append(f);
            break;
        case PrintTypes::kPronWordMeaning:
            // Here the pronunciation fills the first column, so its length, already in the print
            // face's codes, decides the tabs; an empty one counts as 0.
            file.append(f).append(detail::rtf_tabs_after(pron.size()));
            file.append(kBoldWordFont).append(w).append(Rtf::kFiveBlanks).append(Rtf::kMeaningFont).append(e);
            break;
        case PrintTypes::kWordPronThenMeaning:
            file.append(kBoldWordFont).append(w).append(Rtf::kTwoBlanks).append(f).append(kParagraphMark);
            file.append(Rtf::kMeaningFont).append(e);
            break;
        case PrintTypes::kOneLineEach:
            file.append(kBoldWordFont).append(w).append(kParagraphMark);
            if (!f.empty()) file.append(f).append(kParagraphMark);
            file.append(Rtf::kMeaningFont).append(e);
            break;
        // Differs from an unknown type only in the CR LF added after the switch.
        case PrintTypes::kEmptyParagraphs:
            break;
        default:
            return;  // a bare paragraph mark
    }
    file += kCrLf;
}

}  // namespace

int vcPronConvert(std::string& text) {
    text = platform::print_face_text(text);
    return static_cast<int>(text.size()) + 1;
}

// Reads the list whole, builds the output in memory and writes it in a single replacement at the
// end, so the early returns leave an existing output untouched.
int vcCreatePrintFile(brambix::MeanLibObj& meanings, brambix::DictObject& dictionary, std::string_view word_list,
                      std::string_view output_path, int type) {
    std::error_code error;
    const std::string list_path = platform::resolve_path(word_list);
    std::string bytes;
    if (list_path.empty() || !platform::is_regular_file(list_path) ||
        !platform::read_file_contents(list_path, bytes, error))
        return -1;
    const std::string output = platform::resolve_path(output_path);
    if (output.empty()) return -1;

    const bool plain = type == PrintTypes::kPlainText;
    std::string file;
    if (!plain) {
        for (std::string_view line : Rtf::kHeader) file.append(line).append("\n");
    }
    // The loop keeps the returned vector alive and takes each entry by reference, so look_up can
    // fill in a missing meaning in place.
    for (ListedWord& listed : listed_words(bytes)) {
        if (plain) {
            // Plain text makes no look-ups: a word without a meaning in the list still gets its
            // second line, an empty one, which keeps two lines per word.
            file.append(listed.word).append(kCrLf).append(listed.meaning).append(kCrLf);
            continue;
        }
        std::string pron;
        look_up(meanings, dictionary, listed, pron);
        append_paragraph(file, type, listed.word, pron, listed.meaning);
    }
    if (!plain) file += Rtf::kFooter;
    return platform::replace_file_contents(output, file, error) ? 0 : -1;
}

}  // namespace ferranquist
