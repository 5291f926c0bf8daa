// Reading the words that the card work file and the print files write.
#include "learning-data/caddock/cards/printed_words.h"

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/record_text.h"
#include "platform/phonetic/phonetic.h"

namespace caddock::detail {
namespace {

constexpr std::string_view kRecordEnds{"$\0", 2};

std::string printed_field(std::string text) {
    text.resize(std::min(text.size(), text.find_first_of(kRecordEnds)));
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

// True when the record that a reader's window starts in has its own ']' before its
// closing '$'. Without one, the explanation readers find the next record's.
bool has_own_explanation(std::string_view window) {
    return find_char(window.substr(0, window.find(kSeparator)), ']') != std::string_view::npos;
}

}  // namespace

std::string printed_pron(std::string_view bracketed) {
    if (bracketed.empty()) return {};
    std::string moved = " " + platform::print_face_text(bracketed);
    moved[0] = '/';
    moved[1] = ' ';
    moved.back() = '/';
    return moved;
}

PrintedWord printed_word(WordSource source, std::int32_t offset) {
    std::string word, pron, explanation;
    bool own_explanation = false;
    if (source == WordSource::Book) {
        vcGetEnglishWordFromBook(offset, word);
        vcGetPronFromBook(offset, pron);
        vcGetExplainFromBook(offset, explanation);
        own_explanation = has_own_explanation(library_window(std::int64_t{offset} + 1, RecordWindows::kExplain));
    } else {
        vcGetCardEnglishWord(offset, word);
        vcGetCardPron(offset, pron);
        vcGetCardExplain(offset, explanation);
        own_explanation = has_own_explanation(card_library_window(offset, RecordWindows::kCardExplain));
    }
    if (!own_explanation) explanation.clear();
    pron = printed_field(std::move(pron));
    if (!pron.empty() && pron.back() != ']') pron += ']';  // cut at the record's end
    return {printed_field(std::move(word)), printed_pron(pron), printed_field(std::move(explanation))};
}

bool first_offsets(std::span<const std::int32_t> offsets, int count, std::span<const std::int32_t>& first) {
    if (count < 0 || static_cast<std::size_t>(count) > offsets.size()) return false;
    first = offsets.first(static_cast<std::size_t>(count));
    return true;
}

}  // namespace caddock::detail
