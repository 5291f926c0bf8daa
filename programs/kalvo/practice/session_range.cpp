/*
 * Resolves a range offset in two steps. First first_ + offset picks a word number from the review
 * list, then that number indexes the book index and the word tags. The texts are read from the
 * book through the record found this way.
 */
#include "programs/kalvo/practice/session_range.h"

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/word_tags.h"
#include "programs/common/functions.h"
#include "programs/kalvo/review/review_session.h"

namespace practice {

int SessionRange::WordNumber(int offset) const {
    return session_.ReviewWords().at(static_cast<std::size_t>(first_ + offset));
}

std::int32_t SessionRange::Record(int offset) const {
    return session_.BookIndex().at(static_cast<std::size_t>(WordNumber(offset)));
}

// The tags follow a header, so word number 5 sits at kHeaderWords + 5. The result refers to the
// session's own entry, which is how SetDegree changes the degree in place.
std::uint32_t& SessionRange::Tag(int offset) const {
    return session_.WordTags().at(static_cast<std::size_t>(caddock::WordTagLayout::kHeaderWords + WordNumber(offset)));
}

DrillWord SessionRange::Word(int offset) const {
    DrillWord out;
    const std::int32_t record = Record(offset);
    caddock::vcGetEnglishWordFromBook(record, out.word);
    caddock::vcGetExplainFromBook(record, out.explain);
    caddock::vcGetPronFromBook(record, out.pron);
    out.word = comFunctions::CutAtNul(out.word);
    out.explain = comFunctions::CutAtNul(out.explain);
    out.pron = comFunctions::CutAtNul(out.pron);
    return out;
}

int SessionRange::Degree(int offset) const { return caddock::vcGetPriority(Tag(offset)); }
void SessionRange::SetDegree(int offset, int degree) { caddock::vcSetPriority(Tag(offset), degree); }

}  // namespace practice
