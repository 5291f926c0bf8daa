/*
 * Plans the word books and picks their words. The catalogue gives each book its exam bits, limits
 * and title; choose_books sorts the words once by rank, filters that one order for every book and
 * has make_units divide the result. Ids come from positions in the catalogue, and catalogue_text
 * lists titles in the same order, so both must be given the same class list.
 */
#include "demo/books.h"

#include <algorithm>

namespace demo {

const std::vector<ClassPlan>& standard_catalogue() {
    // The values after a title follow BookPlan's field order: exams, max_words, unit_words,
    // without. So 1200, 40 means at most 1200 words, which when full make 30 units. Inserting or
    // moving an entry changes the ids of those behind it.
    static const std::vector<ClassPlan> catalogue{
        {"\xBB\xF9\xB4\xA1\xB4\xCA\xBB\xE3",  // 基础词汇
         {{"\xBA\xCB\xD0\xC4\xB8\xDF\xC6\xB5\xB4\xCA\xBB\xE3\xA3\xA8\xB0\xB4\xB5\xA5\xD4\xAA\xA3\xA9",  // 核心高频词汇（按单元）
           kZk | kGk | kCet4, 1200, 40}}},
        {"\xD6\xD0\xD1\xA7\xD3\xA2\xD3\xEF",  // 中学英语
         {{"\xD6\xD0\xBF\xBC\xB4\xCA\xBB\xE3", kZk, 0, 0},     // 中考词汇
          {"\xB8\xDF\xBF\xBC\xB4\xCA\xBB\xE3", kGk, 0, 0}}},   // 高考词汇
        {"\xB4\xF3\xD1\xA7\xD3\xA2\xD3\xEF",  // 大学英语
         // A higher level lists only the words beyond the lower ones, as learners
         // study them: 六级 and 考研 without 四级's (nor the school lists').
         {{"\xCB\xC4\xBC\xB6\xB4\xCA\xBB\xE3", kCet4, 0, 0},                        // 四级词汇
          {"\xC1\xF9\xBC\xB6\xB4\xCA\xBB\xE3", kCet6, 0, 0, kZk | kGk | kCet4},   // 六级词汇
          {"\xBF\xBC\xD1\xD0\xB4\xCA\xBB\xE3", kKy, 0, 0, kZk | kGk | kCet4}}},   // 考研词汇
        {"\xB3\xF6\xB9\xFA\xBF\xBC\xCA\xD4",  // 出国考试
         {{"\xCD\xD0\xB8\xA3\xB4\xCA\xBB\xE3", kToefl, 0, 0},  // 托福词汇
          {"\xD1\xC5\xCB\xBC\xB4\xCA\xBB\xE3", kIelts, 0, 0},  // 雅思词汇
          // GRE词汇, beyond 四级、六级、考研 and the school lists ("want", "even" are on them)
          {"GRE\xB4\xCA\xBB\xE3", kGre, 0, 0, kZk | kGk | kCet4 | kCet6 | kKy}}},
    };
    return catalogue;
}

std::string book_id(int class_number, int book_number) {
    return std::to_string(class_number) + "b" + std::to_string(book_number);
}

std::string catalogue_text(const std::vector<ClassPlan>& classes) {
    std::string text;
    for (const ClassPlan& each_class : classes) {
        text += "####" + each_class.title + "\r\n";
        for (const BookPlan& book : each_class.books) text += book.title + "\r\n";
    }
    return text;
}

std::vector<UnitPlan> make_units(int word_count, int unit_words) {
    std::vector<UnitPlan> units;
    if (word_count <= 0 || unit_words <= 0) return units;
    // Rounds to the nearest number of units: 100 words at 40 give 120 / 40 = 3. Ten words would
    // give 0, so at least one unit is kept.
    const int count = std::max(1, (word_count + unit_words / 2) / unit_words);
    for (int u = 0; u < count; ++u) {
        UnitPlan unit;
        // "第N单元"
        unit.title = "\xB5\xDA" + std::to_string(u + 1) + "\xB5\xA5\xD4\xAA";
        // Both bounds use the same formula, so a unit ends where the next starts and the last ends
        // at word_count. 100 words in 3 units start at 0, 33 and 66 and hold 33, 33 and 34.
        unit.first_word = word_count * u / count;
        unit.word_count = word_count * (u + 1) / count - unit.first_word;
        units.push_back(std::move(unit));
    }
    return units;
}

std::vector<ChosenBook> choose_books(const std::vector<ClassPlan>& classes, const std::vector<DemoWord>& words) {
    std::vector<const DemoWord*> by_frequency;
    // These pointers end up in the returned books, so the caller's vector must outlive them and
    // must not be resized.
    for (const DemoWord& word : words) by_frequency.push_back(&word);
    std::stable_sort(by_frequency.begin(), by_frequency.end(), [](const DemoWord* a, const DemoWord* b) {
        return a->rank != b->rank ? a->rank < b->rank : a->word < b->word;
    });
    std::vector<ChosenBook> books;
    for (std::size_t c = 0; c < classes.size(); ++c) {
        for (std::size_t b = 0; b < classes[c].books.size(); ++b) {
            const BookPlan& plan = classes[c].books[b];
            ChosenBook book;
            // Classes count from 1 but books from 0, so the first book is "1b0".
            book.id = book_id(static_cast<int>(c) + 1, static_cast<int>(b));
            book.title = plan.title;
            for (const DemoWord* word : by_frequency) {
                // Counts words taken, not words looked at; a max_words of 0 turns the limit off.
                if (plan.max_words > 0 && static_cast<int>(book.words.size()) == plan.max_words) break;
                // One shared bit is enough to get in, and one bit of without is enough to keep
                // out: a word on both kCet4 and kCet6 is left out of the kCet6 book.
                if ((word->exams & plan.exams) && !(word->exams & plan.without)) book.words.push_back(word);
            }
            book.units = make_units(static_cast<int>(book.words.size()), plan.unit_words);
            // A book that found no words is added too, which keeps ids in step with the catalogue.
            books.push_back(std::move(book));
        }
    }
    return books;
}

}  // namespace demo
