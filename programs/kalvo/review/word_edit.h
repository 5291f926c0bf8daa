// Editing a word of the book, without the dialog: the texts the dialog opens
// with, the dictionary's meaning on request, and the save, which appends a new
// record to the library and points the word's index entry at it (the session's
// AppendEditedWord). All texts are GBK.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace review {

class ReviewSession;

struct EditTexts {
    std::string word;
    std::string meaning;  // as stored, without a leading grade
    std::string pron;     // with its brackets; not shown, replaced only by the dictionary
};
EditTexts ReadEditTexts(std::int32_t offset);

// The dictionary's meaning of the word box's text ("" when it is blank or not
// found). A word's look-up replaces `pron` by the dictionary's, found or not (""
// when not); an expression's keeps it. `asked` is false for a blank word box,
// which changes nothing.
struct DictAnswer {
    bool asked = false;
    bool found = false;
    std::string meaning;
};
DictAnswer LookUpMeaning(std::string_view word, std::string& pron);

enum class EditSave {
    Saved,
    Missing,   // "词义或单词缺少。": the dialog stays open
    NotSaved,  // the library could not be appended to: nothing changed
};
// Trims both texts and saves them for word number `word_no`.
EditSave SaveEdit(ReviewSession& session, int word_no, std::string_view word, std::string_view meaning,
                  std::string_view pron);

}  // namespace review
