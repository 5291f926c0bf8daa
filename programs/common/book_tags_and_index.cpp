/*
 * Reads one book's word tags and then its index offsets into the caller's arrays, through the
 * learning-data library's open, read and close calls. These must run in this order, because the
 * count an open returns sizes the array the next read fills. A failing step skips the rest and
 * goes through one helper, which shows a notice and supplies the -1 for the caller.
 */
#include "programs/common/book_tags_and_index.h"

#include <string>

#include <QGuiApplication>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/notify/notify.h"
#include "programs/common/form_setup.h"

namespace {

// One override cursor is taken off first, so that a busy cursor does not stay over the notice.
int Fail(std::string_view message, platform::NoticeIcon icon) {
    if (QGuiApplication::instance() && QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    platform::notify(comInterface::NormalCaption(), std::string(message), icon);
    return -1;
}

}  // namespace

int LoadBookTagsAndIndex(std::string_view book, std::int32_t& book_word_count, std::vector<std::uint32_t>& word_tags,
                         std::vector<std::int32_t>& book_index) {
    book_word_count = caddock::vcOpenBookTagAndReturnNum(book);
    if (book_word_count == caddock::kCannotOpen) return Fail(BookTagsMessages::kTagOpenError, platform::NoticeIcon::Error);
    // A book of 3000 words gets 3100 zeroed entries.
    word_tags.assign(static_cast<std::size_t>(book_word_count) + caddock::WordTagLayout::kHeaderWords, 0);
    if (caddock::vcReadWordTagThenCloseTag(word_tags) == caddock::kShortRead)
        return Fail(BookTagsMessages::kTagReadError, platform::NoticeIcon::Error);
    // The tag array is read whole; a short file leaves untagged words at degree 0.
    if (word_tags.size() < static_cast<std::size_t>(book_word_count) + caddock::WordTagLayout::kHeaderWords)
        word_tags.resize(static_cast<std::size_t>(book_word_count) + caddock::WordTagLayout::kHeaderWords, 0);
    const int indexed = caddock::vcOpenBookIdxAndReturnNum(book);
    if (indexed == caddock::kCannotOpen) return Fail(BookTagsMessages::kIndexOpenError, platform::NoticeIcon::Warning);
    book_index.assign(static_cast<std::size_t>(indexed), 0);
    const int read = caddock::vcReadBookIndex(book_index);
    // Closed before the result is checked, so a short read does not leave the index open.
    caddock::vcCloseBookIdx();
    if (read == caddock::kShortRead) return Fail(BookTagsMessages::kIndexReadError, platform::NoticeIcon::Warning);
    return 0;
}
