// The word books of the installation and their catalogue "bookindex.txt": which
// words each book takes (an exam list in frequency order), its class and id
// ("<class>b<n>", classes counted from 1 since class 0 is the learner's own
// books), whether it goes by units, and the catalogue's text (GBK, CR LF, a
// "####" line opening each class).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo/words.h"

namespace demo {

struct BookPlan {
    std::string title;        // GBK
    std::uint32_t exams = 0;  // the words of any of these lists
    int max_words = 0;        // 0: all of them
    int unit_words = 0;       // 0: a book by pages; else words a unit
    std::uint32_t without = 0;  // words of these lower lists are left out
};

struct ClassPlan {
    std::string title;  // GBK
    std::vector<BookPlan> books;
};

// The installation's catalogue.
const std::vector<ClassPlan>& standard_catalogue();

// A catalogue book's id.
std::string book_id(int class_number, int book_number);

// The catalogue's file text.
std::string catalogue_text(const std::vector<ClassPlan>& classes);

struct UnitPlan {
    std::string title;  // GBK
    int first_word = 0;
    int word_count = 0;
};

struct ChosenBook {
    std::string id;
    std::string title;
    std::vector<const DemoWord*> words;  // in book order
    std::vector<UnitPlan> units;         // empty for a book by pages
};

// Each book's words out of `words`: those on one of its lists, most frequent
// first (ties by the word), cut to its size; unit books cut into units.
std::vector<ChosenBook> choose_books(const std::vector<ClassPlan>& classes, const std::vector<DemoWord>& words);

// Units of about `unit_words` words: the words shared out evenly, so that no
// unit is much shorter or longer than the rest.
std::vector<UnitPlan> make_units(int word_count, int unit_words);

}  // namespace demo
