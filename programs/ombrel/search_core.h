// The search window's decisions, without the window: what the text of the word
// box is searched as, what the result list then holds and what a click on it
// does, the history of looked-up words, the spelling aids and the related-word
// walk back. The dictionaries answer through a SearchEngine (the libraries in
// the program, tables in the tests) and the window shows through a SearchView.
//
// The list is either a neighbour list, whose clicks look the entry up as if it
// had been typed and entered, or a result list, whose clicks only show the
// entry. The history holds each word found by a search started with Enter once,
// in the order of first look-up, for the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dicsearch {

// The kinds of typed text (the engine's classification).
enum Kind : int {
    kEmpty = -1,
    kChinese = 1,
    kEnglish = 2,
    kChinesePattern = 3,
    kEnglishPattern = 4,
    kInvalid = 5,
    kExpressionCommand = 6,  // '#' and a pattern of expressions
};

class SearchEngine {
public:
    virtual ~SearchEngine() = default;
    virtual int KindOf(std::string_view text) = 0;
    // A blank inside the right-trimmed text.
    virtual bool IsExpression(std::string_view text) = 0;
    // Exact look-ups; true when the dictionary holds the text. `pron` is "[]" for none.
    virtual bool LookUpWord(std::string_view word, std::string& pron) = 0;
    virtual bool LookUpExpression(std::string_view expression) = 0;
    // The dictionary's neighbours of the last look-up's place, and the place of
    // the looked-up (or nearest) entry among them (negative for none).
    virtual int Neighbours(bool expression, std::vector<std::string>& list) = 0;
    virtual bool ChineseDictionaryOpen() = 0;
    // The English meanings of a Chinese word; false when the word is absent.
    virtual bool FindChinese(std::string_view word, std::vector<std::string>& list) = 0;
    virtual void ChinesePattern(std::string_view pattern, std::vector<std::string>& list) = 0;
    // Over the search range's word list, or over the expressions.
    virtual void EnglishPattern(std::string_view pattern, std::vector<std::string>& list) = 0;
    virtual void ExpressionPattern(std::string_view pattern, std::vector<std::string>& list) = 0;
    // The spelling list's suggestions, and the search range's alike words.
    virtual void SpellCheck(std::string_view word, std::vector<std::string>& list) = 0;
    virtual void AlikeWords(std::string_view word, std::vector<std::string>& list) = 0;
};

class SearchView {
public:
    virtual ~SearchView() = default;
    virtual void SetWordBox(const std::string& text) = 0;
    virtual void SelectWordBoxText() = 0;
    virtual void FocusWordBox() = 0;
    // The word line: the word and its pronunciation ("" for none).
    virtual void ShowWordLine(const std::string& word, const std::string& pron) = 0;
    virtual void ClearWordLine() = 0;
    // A new page of the entry in the detail view, and its sound button's picture.
    virtual void ShowDetail(const std::string& entry) = 0;
    virtual void ShowBlankPage() = 0;
    virtual void NoSoundPicture() = 0;
    virtual void ShowList(const std::vector<std::string>& entries, int selected) = 0;
    virtual void ShowHistory(const std::vector<std::string>& entries, int current) = 0;
    virtual void EnableSaveNearWord(bool enabled) = 0;
    // A search that reports progress: the range caption gives way to the progress bar.
    virtual void LongSearch(bool running, bool hourglass) = 0;
    virtual void HideRelatedPanel() = 0;
    virtual void ShowRelatedPanel() = 0;
    virtual void Message(std::string_view text) = 0;
    // The list was clicked: the screen-word capture waits for the pointer to move.
    virtual void CaptureWaitsForMove() = 0;
    // A word that entered the history goes to the list the exit offers to save.
    virtual void AddToDigestList(const std::string& word) = 0;
    // A dialog of the program is open (the word box then keeps its focus as it is).
    virtual bool DialogOpen() = 0;
};

class SearchCore {
public:
    SearchCore(SearchEngine& engine, SearchView& view) : engine_(engine), view_(view) {}

    // Searching while typing (the setting FastSearch); off in the damaged mode.
    void SetFastSearch(bool on) { fast_search_ = on; }
    // False: every search and list event does nothing (the dictionaries are not open).
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }

    // The window's events.
    void WordBoxChanged(const std::string& text);  // typing
    void EnterPressed();
    void ListClicked(int index);  // a click or a keyboard move on the result list
    void HistoryPicked(int index);
    void PrevPressed();
    void NextPressed();
    void SpellCheckPressed();  // the alike words of the search range
    void ReWildSearch();       // after the search range changed
    // A related word clicked: `origin` is the result list's selected entry.
    void RelatedWordClicked(const std::string& word);
    // The related-words tab shown (true) or another tab (false).
    void RelatedTabSelected(bool on) { related_tab_on_ = on; }

    void FindANewWord();
    // A word handed over from the capture: into the word box, then searched.
    void LookUpHandedWord(const std::string& word) {
        SetWordBox(word);
        FindANewWord();
    }
    void AddHistory(const std::string& word);
    void SPELLCHECK();

    // State, for the window and the tests.
    const std::string& WordBox() const { return word_box_; }
    const std::string& CurrentInput() const { return current_input_; }
    const std::string& ShownWord() const { return shown_word_; }
    const std::string& ShownPron() const { return shown_pron_; }
    bool ShownIsExpression() const { return shown_is_expression_; }
    bool ListShowsDirectly() const { return list_shows_directly_; }
    bool RelatedTabOn() const { return related_tab_on_; }
    const std::string& RelatedOrigin() const { return related_origin_; }
    const std::string& SpellRef() const { return spell_ref_; }
    const std::vector<std::string>& List() const { return list_; }
    int ListSelection() const { return selected_; }
    std::string SelectedEntry() const;
    const std::vector<std::string>& History() const { return history_; }
    int HistoryPos() const { return history_pos_; }
    int HistoryCount() const { return history_count_; }
    int InputKind() const { return input_kind_; }

private:
    void SetWordBox(const std::string& text);
    void ClearList();
    void SetList(std::vector<std::string> entries, int selected);
    // A selection made by the program: as a click, unless the list is being updated.
    void SelectFromCode(int index);
    void ShowEntry(const std::string& entry);
    void SearchEnglishWord();
    void HandleEnter();

    SearchEngine& engine_;
    SearchView& view_;
    bool enabled_ = true;
    bool fast_search_ = true;

    std::string word_box_;
    std::string current_input_;
    std::string shown_word_;
    std::string shown_pron_;
    std::string spell_ref_;
    std::string related_origin_;
    bool list_shows_directly_ = false;
    bool add_to_history_ = false;
    bool list_updating_ = false;
    bool shown_is_expression_ = false;
    bool type_ahead_off_ = false;
    bool related_tab_on_ = false;
    int input_kind_ = kEmpty;

    std::vector<std::string> list_;
    int selected_ = -1;
    std::vector<std::string> history_;
    int history_pos_ = 0;
    int history_count_ = 0;
};

// Leading and trailing blanks off.
std::string TrimText(std::string_view text);

}  // namespace dicsearch
