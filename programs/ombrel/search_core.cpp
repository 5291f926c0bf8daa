/*
 * Turns the text of the word box into a search and its result into the list, the word line and the
 * detail page. Window events end up in FindANewWord, which lets the engine classify the trimmed
 * text and branches on the kind, or in ShowEntry, which shows one entry and leaves the list alone.
 * list_shows_directly_ decides which of the two a later click takes, so a search sets it before it
 * selects a row. HandleEnter wraps the search for typed and clicked words, switching
 * add_to_history_ on only for its duration and trying a spelling check afterwards.
 */
#include "programs/ombrel/search_core.h"

#include "platform/paths/paths.h"
#include "programs/ombrel/messages.h"

namespace dicsearch {

// Strips only the blank character; tabs and line ends stay. "  take off " has first = 2 and last =
// 9, so 8 characters are kept; text of blanks alone gives an empty string.
std::string TrimText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string SearchCore::SelectedEntry() const {
    // selected_ is stored unchecked and is -1 for no selection, so the range is tested here and a
    // row outside the list reads as an empty entry.
    return selected_ >= 0 && selected_ < static_cast<int>(list_.size()) ? list_[static_cast<std::size_t>(selected_)]
                                                                        : std::string();
}

void SearchCore::SetWordBox(const std::string& text) {
    word_box_ = text;
    view_.SetWordBox(text);
}

void SearchCore::ClearList() { SetList({}, -1); }

void SearchCore::SetList(std::vector<std::string> entries, int selected) {
    list_ = std::move(entries);
    selected_ = selected;
    view_.ShowList(list_, selected_);
}

// Shows the row as selected, then runs the click handler, so a selection by the program has the
// same effect as one by the user. While list_updating_ is set, only the highlight moves.
void SearchCore::SelectFromCode(int index) {
    selected_ = index;
    view_.ShowList(list_, selected_);
    if (!list_updating_) ListClicked(index);
}

void SearchCore::FindANewWord() {
    if (!enabled_) return;
    current_input_ = TrimText(word_box_);
    // Blank input leaves the list and the detail page as they were; only the button for saving
    // nearby words goes off.
    if (current_input_.empty()) {
        view_.EnableSaveNearWord(false);
        return;
    }
    view_.HideRelatedPanel();
    input_kind_ = engine_.KindOf(current_input_);
    switch (input_kind_) {
        case kChinese: {
            shown_is_expression_ = false;
            list_shows_directly_ = true;
            ClearList();
            if (!engine_.ChineseDictionaryOpen()) return;
            std::vector<std::string> meanings;
            if (engine_.FindChinese(current_input_, meanings)) {
                // Recorded before the first row is selected, because that selection ends in
                // ShowEntry, which overwrites current_input_ with the entry shown. The pattern
                // branches below depend on the same order.
                if (add_to_history_) AddHistory(current_input_);
                view_.EnableSaveNearWord(true);
                SetList(std::move(meanings), -1);
                if (!list_.empty()) SelectFromCode(0);
            } else {
                view_.EnableSaveNearWord(false);
            }
            return;
        }
        case kEnglish: SearchEnglishWord(); return;
        case kChinesePattern: {
            shown_is_expression_ = false;
            view_.EnableSaveNearWord(false);
            // These results are words to look up in their own right, so a click searches them as
            // if entered, and no first row is selected here.
            list_shows_directly_ = false;
            view_.ClearWordLine();
            // Nothing is shown until a word of the list is clicked.
            view_.ShowBlankPage();
            ClearList();
            if (!engine_.ChineseDictionaryOpen()) return;
            if (add_to_history_) AddHistory(current_input_);
            // The running and finished calls come in pairs with the same second argument; a return
            // put between them would leave the view in its searching state.
            view_.LongSearch(true, true);
            std::vector<std::string> found;
            engine_.ChinesePattern(current_input_, found);
            SetList(std::move(found), -1);
            view_.LongSearch(false, true);
            view_.NoSoundPicture();
            return;
        }
        case kEnglishPattern: {
            shown_is_expression_ = false;
            view_.EnableSaveNearWord(true);
            list_shows_directly_ = true;
            view_.ClearWordLine();
            ClearList();
            if (add_to_history_) AddHistory(current_input_);
            view_.LongSearch(true, true);
            std::vector<std::string> found;
            // A pattern with a blank inside is matched against the expressions, one without
            // against the word list.
            if (engine_.IsExpression(current_input_)) engine_.ExpressionPattern(current_input_, found);
            else engine_.EnglishPattern(current_input_, found);
            SetList(std::move(found), -1);
            view_.LongSearch(false, true);
            view_.EnableSaveNearWord(!list_.empty());
            if (!list_.empty()) SelectFromCode(0);
            return;
        }
        case kExpressionCommand: {
            shown_is_expression_ = false;
            view_.EnableSaveNearWord(true);
            list_shows_directly_ = true;
            // The leading '#' only marks the command, so the history and the engine both get the
            // pattern without it.
            current_input_.erase(0, 1);
            view_.ClearWordLine();
            ClearList();
            if (add_to_history_) AddHistory(current_input_);
            view_.LongSearch(true, false);
            std::vector<std::string> found;
            engine_.ExpressionPattern(current_input_, found);
            SetList(std::move(found), -1);
            view_.LongSearch(false, false);
            if (!list_.empty()) SelectFromCode(0);
            return;
        }
        default:
            shown_is_expression_ = false;
            view_.EnableSaveNearWord(false);
            view_.Message(DicMessages::kInvalidWord);
            return;
    }
}

// Looks the text up and then lists its dictionary neighbours, even when the text itself is absent.
// The look-up has to come first, because Neighbours works from the place it left.
void SearchCore::SearchEnglishWord() {
    list_shows_directly_ = false;
    view_.EnableSaveNearWord(false);
    bool found = false;
    shown_is_expression_ = engine_.IsExpression(current_input_);
    shown_word_ = current_input_;
    if (shown_is_expression_) {
        found = engine_.LookUpExpression(current_input_);
        shown_pron_.clear();
        view_.ShowWordLine(shown_word_, "");
    } else {
        found = engine_.LookUpWord(current_input_, shown_pron_);
        // An engine answer of "[]" is shown as no pronunciation, while shown_pron_ keeps the "[]"
        // itself.
        view_.ShowWordLine(shown_word_, shown_pron_ == "[]" ? std::string() : shown_pron_);
    }
    view_.ShowDetail(current_input_);
    std::vector<std::string> neighbours;
    const int place = engine_.Neighbours(shown_is_expression_, neighbours);
    // A missing place falls back to row 0, and so does one past the end: place 7 among 5
    // neighbours selects row 0. With no neighbours the result is -1.
    int selected = place < 0 ? 0 : place;
    if (selected >= static_cast<int>(neighbours.size())) selected = neighbours.empty() ? -1 : 0;
    // Without this flag the selection would count as a click on a neighbour list, which runs
    // HandleEnter and comes back here without end.
    list_updating_ = true;
    SetList(std::move(neighbours), -1);
    SelectFromCode(selected);
    list_updating_ = false;
    // From here the shown word is the dictionary's entry rather than the typed text, and that
    // entry is what enters the history. With an empty list it is empty, and AddHistory turns it
    // away.
    shown_word_ = SelectedEntry();
    if (found && add_to_history_) AddHistory(shown_word_);
}

void SearchCore::ShowEntry(const std::string& entry) {
    current_input_ = entry;
    shown_word_ = entry;
    if (engine_.IsExpression(entry)) {
        shown_is_expression_ = true;
        engine_.LookUpExpression(entry);
        shown_pron_.clear();
        view_.ShowWordLine(shown_word_, "");
    } else {
        shown_is_expression_ = false;
        engine_.LookUpWord(entry, shown_pron_);
        view_.ShowWordLine(shown_word_, shown_pron_ == "[]" ? std::string() : shown_pron_);
    }
    view_.ShowDetail(entry);
}

// Searches while typing, for plain English only; patterns and Chinese wait for Enter. word_box_ is
// updated before the checks, so it follows the box even when no search runs.
void SearchCore::WordBoxChanged(const std::string& text) {
    word_box_ = text;
    if (!enabled_ || type_ahead_off_ || text.empty() || !fast_search_) return;
    current_input_ = text;
    input_kind_ = engine_.KindOf(text);
    if (input_kind_ != kEnglish) return;
    shown_word_.clear();
    view_.ClearWordLine();
    FindANewWord();
}

void SearchCore::EnterPressed() {
    if (!enabled_ || TrimText(word_box_).empty()) return;
    view_.SelectWordBoxText();
    HandleEnter();
}

void SearchCore::HandleEnter() {
    shown_word_.clear();
    view_.ClearWordLine();
    add_to_history_ = true;
    related_tab_on_ = false;
    current_input_ = TrimText(word_box_);
    FindANewWord();
    add_to_history_ = false;
    if (list_.empty()) {
        view_.ClearWordLine();
        view_.ShowBlankPage();
        return;
    }
    // Kept before SPELLCHECK clears the list, which would lose the selection. Typing "aple" and
    // landing on "apple" starts the spelling check; "Apple" against "apple" does not, since ASCII
    // case is ignored.
    spell_ref_ = SelectedEntry();
    const std::string typed = TrimText(word_box_);
    if (engine_.KindOf(typed) == kEnglish && !spell_ref_.empty() && !platform::equal_ignoring_ascii_case(typed, spell_ref_))
        SPELLCHECK();
}

void SearchCore::SPELLCHECK() {
    ClearList();
    list_shows_directly_ = true;
    std::vector<std::string> suggestions;
    engine_.SpellCheck(TrimText(word_box_), suggestions);
    // The nearest entry stands in when there are no suggestions, so the list has a row 0 to
    // select.
    if (suggestions.empty()) suggestions.push_back(spell_ref_);
    SetList(std::move(suggestions), -1);
    SelectFromCode(0);
}

void SearchCore::ListClicked(int index) {
    if (!enabled_ || list_updating_) return;
    view_.CaptureWaitsForMove();
    if (!view_.DialogOpen()) view_.FocusWordBox();
    if (index < 0 || index >= static_cast<int>(list_.size())) return;
    selected_ = index;
    const std::string entry = list_[static_cast<std::size_t>(index)];
    // A neighbour's click becomes a full Enter search. This cannot loop: the searches it starts
    // select rows either under list_updating_ or with list_shows_directly_ set, which leads to
    // ShowEntry.
    if (!list_shows_directly_) {
        shown_is_expression_ = false;
        SetWordBox(entry);
        view_.SelectWordBoxText();
        HandleEnter();
        return;
    }
    ShowEntry(entry);
}

// A word already present, compared exactly, only becomes the current position; it is neither moved
// nor sent to the digest list again.
void SearchCore::AddHistory(const std::string& word) {
    if (TrimText(word).empty()) return;
    for (std::size_t i = 0; i < history_.size(); ++i) {
        if (history_[i] == word) {
            history_pos_ = static_cast<int>(i);
            view_.ShowHistory(history_, history_pos_);
            return;
        }
    }
    view_.AddToDigestList(word);
    history_.push_back(word);
    // The old count is the new word's index: with 3 words before, the position becomes 3 and the
    // count 4.
    history_pos_ = history_count_;
    history_count_ = static_cast<int>(history_.size());
    view_.ShowHistory(history_, history_pos_);
}

void SearchCore::HistoryPicked(int index) {
    if (!enabled_ || index < 0 || index >= static_cast<int>(history_.size())) return;
    related_tab_on_ = false;
    shown_word_.clear();
    view_.ClearWordLine();
    view_.ShowHistory(history_, index);
    SetWordBox(history_[static_cast<std::size_t>(index)]);
    FindANewWord();
}

void SearchCore::NextPressed() {
    if (!enabled_) return;
    if (history_pos_ < history_count_ - 1) {
        ++history_pos_;
        HistoryPicked(history_pos_);
    }
    view_.FocusWordBox();
}

void SearchCore::PrevPressed() {
    if (!enabled_) return;
    // On the related-words tab, going back returns to the entry the walk started from instead of
    // stepping through the history.
    if (related_tab_on_) {
        SetWordBox(related_origin_);
        current_input_ = related_origin_;
        if (!related_origin_.empty()) {
            input_kind_ = engine_.KindOf(related_origin_);
            if (input_kind_ == kEnglish) {
                shown_word_.clear();
                view_.ClearWordLine();
                FindANewWord();
                // Needed again because FindANewWord hides the panel at its start.
                view_.ShowRelatedPanel();
            }
        }
    } else if (history_pos_ > 0) {
        --history_pos_;
        if (history_pos_ < static_cast<int>(history_.size())) HistoryPicked(history_pos_);
    }
    view_.FocusWordBox();
}

void SearchCore::SpellCheckPressed() {
    if (!enabled_) return;
    const std::string typed = TrimText(word_box_);
    if (typed.empty()) return view_.Message(DicMessages::kNoWordForAlike);
    if (engine_.KindOf(typed) != kEnglish) return view_.Message(DicMessages::kAlikeNeedsEnglish);
    ClearList();
    view_.LongSearch(true, false);
    list_shows_directly_ = true;
    std::vector<std::string> alike;
    // The word on display goes first, so selecting row 0 keeps it shown, with the alike words
    // after it.
    if (typed == shown_word_) alike.push_back(shown_word_);
    engine_.AlikeWords(typed, alike);
    SetList(std::move(alike), -1);
    view_.LongSearch(false, false);
    if (!list_.empty()) SelectFromCode(0);
    if (list_.size() > 1) view_.EnableSaveNearWord(true);
    if (!view_.DialogOpen()) view_.FocusWordBox();
}

// Repeats only what depends on the search range: an English pattern is searched again and
// recorded, an English word gets its alike words, and other kinds are left alone.
void SearchCore::ReWildSearch() {
    if (!enabled_) return;
    const int kind = engine_.KindOf(TrimText(word_box_));
    if (kind == kEnglishPattern) {
        shown_word_.clear();
        view_.ClearWordLine();
        add_to_history_ = true;
        related_tab_on_ = false;
        FindANewWord();
        add_to_history_ = false;
    } else if (kind == kEnglish) {
        SpellCheckPressed();
    }
}

void SearchCore::RelatedWordClicked(const std::string& word) {
    if (!enabled_) return;
    view_.FocusWordBox();
    if (word.empty()) return;
    type_ahead_off_ = true;
    // Taken before the search replaces the list, since PrevPressed uses it to find the way back.
    related_origin_ = SelectedEntry();
    SetWordBox(word);
    view_.ClearWordLine();
    FindANewWord();
    type_ahead_off_ = false;
}

}  // namespace dicsearch
