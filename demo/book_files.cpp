/*
 * Turns the chosen books into word and unit records and passes them to the fixture writer, one
 * call a book, stopping at the first failure.
 */
#include "demo/book_files.h"

#include "learning-data/fixtures/book_fixture.h"

namespace demo {

bool write_book_files(const std::string& books_folder, const std::vector<ChosenBook>& books, std::string& error) {
    for (const ChosenBook& book : books) {
        std::vector<caddock::fixtures::BookWord> words;
        for (const DemoWord* word : book.words) {
            caddock::fixtures::BookWord record;
            record.word = word->word;
            record.pron = word->pron;
            record.explanation = book_explanation(*word, kBookExplanationBytes);
            words.push_back(std::move(record));
        }
        std::vector<caddock::UnitRecord> units;
        // A book by pages has no units, so the writer gets an empty list.
        for (const UnitPlan& unit : book.units)
            units.push_back(caddock::fixtures::make_unit(unit.title, unit.first_word, unit.word_count));
        // Books written before a failure stay on disk, and error is set on failure alone.
        if (!caddock::fixtures::write_book(books_folder, book.id, words, units)) {
            error = "cannot write the word book " + book.id + " into " + books_folder;
            return false;
        }
    }
    return true;
}

}  // namespace demo
