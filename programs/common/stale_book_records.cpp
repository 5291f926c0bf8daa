/*
 * Compares a book's indexed word count with the count from its tag file and, when they differ,
 * deletes the book's files with the given endings from the current folder.
 */
#include "programs/common/stale_book_records.h"

#include <string>
#include <system_error>

#include "learning-data/caddock/records/word_tags.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace StaleBookRecords {

bool RecordsAreStale(std::string_view book, int index_words) {
    return !book.empty() && index_words > 0 && caddock::vcGetBookWordNumFromTagFile(book) != index_words;
}

bool DiscardStaleRecords(std::string_view book, int index_words, std::span<const std::string_view> endings) {
    if (!RecordsAreStale(book, index_words)) return false;
    std::error_code error;
    const std::string learner = platform::current_folder(error);
    // Without a current folder nothing is deleted, yet the result is true: it tells that the
    // records were stale, not that they are gone.
    if (learner.empty()) return true;
    for (std::string_view ending : endings) {
        const std::string path = platform::resolve_path(std::string(book) + std::string(ending), learner);
        if (path.empty() || !platform::is_regular_file(path)) continue;
        platform::delete_regular_file(path, error);
    }
    return true;
}

}  // namespace StaleBookRecords
