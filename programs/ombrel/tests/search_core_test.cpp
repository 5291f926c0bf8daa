// The search window's decisions over a small table dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "programs/ombrel/messages.h"
#include "programs/ombrel/search_core.h"

namespace {

using dicsearch::SearchCore;

// The Chinese texts are spelt as GBK bytes. Each of these bytes is 0x80 or above, and KindOf takes
// that as the mark of Chinese.
const std::string kGiveUp = "\xB7\xC5\xC6\xFA";      // 放弃
const std::string kGive = "\xB8\xF8";                // 给
// Must stay below kGive: strings in one file are built in the order they are defined.
const std::string kGivePattern = kGive + "*";

// A dictionary of a few words and expressions, with the engine's answers as tables.
class TableEngine final : public dicsearch::SearchEngine {
public:
    // Must stay sorted and in lower case, since Place does a binary search with a lowered key. The
    // tests also count on positions here, such as 1 for "ability" and 7 for "keep", so a new word
    // can shift what they expect.
    std::vector<std::string> words{"abandon", "ability", "able", "about", "above", "absent", "desert", "keep", "leave"};
    std::vector<std::string> expressions{"look after", "look for", "take off"};
    std::map<std::string, std::vector<std::string>> chinese{{kGiveUp, {"abandon", "desert"}}};
    std::map<std::string, std::vector<std::string>> spelling{{"abandn", {"abandon", "abound"}}};
    bool chinese_open = true;
    // A log of searches as "kind:text", with the text as the core passed it. KindOf, IsExpression,
    // Neighbours and ChineseDictionaryOpen leave no entry, so an empty log means no search rather
    // than no call at all.
    std::vector<std::string> calls;

    // Sorts the input by its bytes. A leading '#' decides before anything else, so "#look*" is an
    // expression command and its star is not looked at.
    int KindOf(std::string_view text) override {
        if (text.empty()) return dicsearch::kEmpty;
        if (text.front() == '#') return dicsearch::kExpressionCommand;
        bool letters = false, chinese_chars = false, wild = false;
        for (unsigned char c : text) {
            if (c >= 0x80) chinese_chars = true;
            else if (std::isalpha(c)) letters = true;
            else if (c == '*' || c == '?') wild = true;
        }
        // Equal flags mean either both scripts or neither. "ab" followed by kGive sets both, while
        // "12" or a lone "*" sets none, and all of them are invalid.
        if (letters == chinese_chars) return dicsearch::kInvalid;
        if (letters) return wild ? dicsearch::kEnglishPattern : dicsearch::kEnglish;
        return wild ? dicsearch::kChinesePattern : dicsearch::kChinese;
    }
    bool IsExpression(std::string_view text) override {
        return dicsearch::TrimText(text).find(' ') != std::string::npos;
    }
    // Leaves place_ at the insertion point even when the word is missing, because Neighbours reads
    // it next. "abi" stops at 1, "ability", and returns false with the pronunciation "[]". A hit
    // puts the table's own spelling in the brackets, so "ABOUT" gives "[about]".
    bool LookUpWord(std::string_view word, std::string& pron) override {
        calls.push_back("word:" + std::string(word));
        place_ = Place(words, lower(word));
        // The bound comes first: a key after "leave" gives place 9, one past the last word.
        const bool found = place_ < static_cast<int>(words.size()) && words[place_] == lower(word);
        pron = found ? "[" + words[place_] + "]" : "[]";
        return found;
    }
    // Shares place_ with LookUpWord, but here it is an index into the expressions. The flag given
    // to Neighbours therefore has to match the kind of the last lookup.
    bool LookUpExpression(std::string_view expression) override {
        calls.push_back("expression:" + std::string(expression));
        place_ = Place(expressions, lower(expression));
        return place_ < static_cast<int>(expressions.size()) && expressions[place_] == lower(expression);
    }
    // Hands out the whole table and the place of the last lookup. A key sorted after every entry
    // is pulled back to the last one, so among the nine words place 9 becomes 8, "leave".
    int Neighbours(bool expression, std::vector<std::string>& list) override {
        list = expression ? expressions : words;
        return std::min(place_, static_cast<int>(list.size()) - 1);
    }
    bool ChineseDictionaryOpen() override { return chinese_open; }
    // On a miss the caller's list is left as it was, and only the return value tells.
    bool FindChinese(std::string_view word, std::vector<std::string>& list) override {
        calls.push_back("chinese:" + std::string(word));
        auto it = chinese.find(std::string(word));
        if (it == chinese.end()) return false;
        list = it->second;
        return true;
    }
    // The pattern is logged but not matched: every key of the table is listed. That is why
    // kGivePattern brings up kGiveUp, which does not begin with kGive.
    void ChinesePattern(std::string_view pattern, std::vector<std::string>& list) override {
        calls.push_back("chinese pattern:" + std::string(pattern));
        for (const auto& [key, meanings] : chinese) list.push_back(key);
    }
    void EnglishPattern(std::string_view pattern, std::vector<std::string>& list) override {
        calls.push_back("pattern:" + std::string(pattern));
        Prefixed(words, pattern, list);
    }
    void ExpressionPattern(std::string_view pattern, std::vector<std::string>& list) override {
        calls.push_back("expression pattern:" + std::string(pattern));
        Prefixed(expressions, pattern, list);
    }
    // Looks for the exact text, case included. For a word without suggestions, such as "abr", the
    // list stays untouched.
    void SpellCheck(std::string_view word, std::vector<std::string>& list) override {
        calls.push_back("spell:" + std::string(word));
        if (auto it = spelling.find(std::string(word)); it != spelling.end()) list = it->second;
    }
    // Gives the same two words for any input and never the word itself, so a list that starts with
    // the shown word got that entry from the core.
    void AlikeWords(std::string_view word, std::vector<std::string>& list) override {
        calls.push_back("alike:" + std::string(word));
        list.push_back("ably");
        list.push_back("abler");
    }

private:
    static std::string lower(std::string_view text) {
        std::string out(text);
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which bytes from 0x80 up become where char is signed.
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }
    // The index of the first entry not less than the key, or the table's size if there is none.
    // "abr" sorts after "above" and before "absent", so it gives 5.
    static int Place(const std::vector<std::string>& sorted, const std::string& key) {
        return static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), key) - sorted.begin());
    }
    // Matches only what stands before the first wildcard and ignores the rest: "look a*" becomes
    // "look a" and finds "look after". With no wildcard the whole text is the prefix, and a
    // pattern that starts with one lists everything. Entries are appended, so the list is not
    // cleared here.
    static void Prefixed(const std::vector<std::string>& from, std::string_view pattern, std::vector<std::string>& list) {
        const std::string prefix(pattern.substr(0, pattern.find_first_of("*?")));
        for (const std::string& entry : from)
            if (entry.starts_with(prefix)) list.push_back(entry);
    }
    // Written by the two lookups and read by Neighbours, so a lookup has to come first for the
    // place to mean anything.
    int place_ = 0;
};

// What the window was asked to show.
class RecordingView final : public dicsearch::SearchView {
public:
    std::string word_box, word_line, pron_line;
    std::vector<std::string> details, messages, digest;
    std::vector<std::string> list;
    // -1 stands for no selected row, as in the recorded lists that open without a choice.
    int selected = -1;
    std::vector<std::string> history;
    int history_current = -1;
    bool save_near_word = false, related_panel = false, blank_page = false, no_sound = false;
    int long_searches = 0;

    // Only records the text. Nothing is reported back to the core from here, so a test that plays
    // the user has to call WordBoxChanged itself, as Type does.
    void SetWordBox(const std::string& text) override { word_box = text; }
    void SelectWordBoxText() override {}
    void FocusWordBox() override {}
    void ShowWordLine(const std::string& word, const std::string& pron) override {
        word_line = word;
        pron_line = pron;
    }
    void ClearWordLine() override { word_line.clear(), pron_line.clear(); }
    // Takes back an earlier blank page, so blank_page is true only if no entry was shown after it.
    void ShowDetail(const std::string& entry) override {
        details.push_back(entry);
        blank_page = false;
    }
    void ShowBlankPage() override { blank_page = true; }
    void NoSoundPicture() override { no_sound = true; }
    void ShowList(const std::vector<std::string>& entries, int s) override {
        list = entries;
        selected = s;
    }
    void ShowHistory(const std::vector<std::string>& entries, int current) override {
        history = entries;
        history_current = current;
    }
    void EnableSaveNearWord(bool enabled) override { save_near_word = enabled; }
    void LongSearch(bool running, bool) override { long_searches += running ? 1 : 0; }
    void HideRelatedPanel() override { related_panel = false; }
    void ShowRelatedPanel() override { related_panel = true; }
    void Message(std::string_view text) override { messages.emplace_back(text); }
    void CaptureWaitsForMove() override {}
    void AddToDigestList(const std::string& word) override { digest.push_back(word); }
    bool DialogOpen() override { return false; }
};

// Each test gets a new engine, view and core, so history and call log start empty. A test acts
// through Type, Enter or a direct call on the core, then reads the result from three places: what
// the core reports, what the view recorded and what the engine was asked.
class Search : public ::testing::Test {
protected:
    // Fills the box before telling the core, the order in which an edit reaches it in a real
    // window.
    void Type(const std::string& text) {
        view.word_box = text;
        core.WordBoxChanged(text);
    }
    // Types first, so with FastSearch on the lookup made while typing also lands in the engine's
    // log and the view's details. Counts of either have to allow for that.
    void Enter(const std::string& text) {
        Type(text);
        core.EnterPressed();
    }
    TableEngine engine;
    RecordingView view;
    // Declared last because it is built from the engine and the view, which must exist before it
    // and outlive it.
    SearchCore core{engine, view};
};

TEST_F(Search, TypingShowsTheNearestEntryAndItsNeighboursButKeepsTheHistory) {
    Type("abi");
    EXPECT_EQ(view.details, (std::vector<std::string>{"abi"}));  // the typed text's page
    EXPECT_EQ(view.list, engine.words);
    EXPECT_EQ(view.selected, 1);  // "ability", the nearest entry
    // The page shown is for the typed "abi", but the word counted as shown is the neighbour
    // selected in the list.
    EXPECT_EQ(core.ShownWord(), "ability");
    EXPECT_FALSE(core.ListShowsDirectly());
    EXPECT_TRUE(core.History().empty());

    core.SetFastSearch(false);
    Type("able");
    EXPECT_EQ(view.details.size(), 1u);  // without FastSearch typing looks nothing up
}

// Two spellings live side by side: history, digest and SpellRef take the table's "about", while
// the word line keeps "ABOUT" as typed.
TEST_F(Search, EnterOnAKnownWordKeepsTheDictionarysSpellingInTheHistory) {
    Enter("ABOUT");
    EXPECT_EQ(core.History(), (std::vector<std::string>{"about"}));
    EXPECT_EQ(view.digest, (std::vector<std::string>{"about"}));
    EXPECT_EQ(core.SpellRef(), "about");
    EXPECT_EQ(view.word_line, "ABOUT");
    EXPECT_EQ(view.pron_line, "[about]");
    EXPECT_EQ(std::count(engine.calls.begin(), engine.calls.end(), "spell:ABOUT"), 0);  // same word, other case
}

TEST_F(Search, EnterOnAMisspeltWordListsSuggestionsOrTheNearestNeighbourAlone) {
    Enter("abandn");
    EXPECT_EQ(view.list, (std::vector<std::string>{"abandon", "abound"}));
    EXPECT_TRUE(core.ListShowsDirectly());
    EXPECT_EQ(view.details.back(), "abandon");  // the first suggestion's page
    EXPECT_TRUE(core.History().empty());

    Enter("abr");  // no suggestion: the neighbour that was selected stays, alone
    EXPECT_EQ(core.SpellRef(), "absent");
    // The nine neighbours shrink to the one that was selected, so its row moves from 5 to 0.
    EXPECT_EQ(view.list, (std::vector<std::string>{"absent"}));
    EXPECT_EQ(view.selected, 0);
    EXPECT_EQ(view.details.back(), "absent");
    EXPECT_TRUE(core.History().empty());
}

TEST_F(Search, EachWordEntersTheHistoryOnceAndPrevAndNextStopAtTheEnds) {
    Enter("able");
    Enter("about");
    // A word already in the history moves the position back to its entry, 0, instead of adding a
    // third one. The digest list does not grow either.
    Enter("able");
    EXPECT_EQ(core.History(), (std::vector<std::string>{"able", "about"}));
    EXPECT_EQ(core.HistoryPos(), 0);
    EXPECT_EQ(view.digest.size(), 2u);

    // The number of pages so far. The position alone would not reveal a Prev that stays at the
    // first entry but shows its page again.
    const std::size_t shown = view.details.size();
    core.PrevPressed();  // at the first entry
    EXPECT_EQ(core.HistoryPos(), 0);
    EXPECT_EQ(view.details.size(), shown);
    core.NextPressed();
    EXPECT_EQ(core.HistoryPos(), 1);
    EXPECT_EQ(view.word_box, "about");
    EXPECT_EQ(view.details.back(), "about");
    core.NextPressed();  // at the last
    EXPECT_EQ(core.HistoryPos(), 1);
    core.PrevPressed();
    EXPECT_EQ(view.word_box, "able");
    EXPECT_EQ(core.History(), (std::vector<std::string>{"able", "about"}));  // never reordered
}

TEST_F(Search, AHashAndAPatternSearchTheExpressionsAndItsHistoryEntryIsAPatternAgain) {
    Enter("#look*");
    EXPECT_EQ(view.list, (std::vector<std::string>{"look after", "look for"}));
    EXPECT_EQ(view.details.back(), "look after");
    EXPECT_TRUE(view.save_near_word);
    // The '#' is not kept in the history. Picked again, "look*" has neither the mark nor a blank,
    // so it goes to the words, where nothing starts with "look".
    EXPECT_EQ(core.History(), (std::vector<std::string>{"look*"}));

    core.HistoryPicked(0);  // an English pattern now, over the word list
    EXPECT_NE(std::find(engine.calls.begin(), engine.calls.end(), "pattern:look*"), engine.calls.end());
    Enter("look a*");  // a pattern with a blank searches the expressions
    EXPECT_EQ(std::count(engine.calls.begin(), engine.calls.end(), "expression pattern:look a*"), 1);
}

// Each row is one Enter on a new core. The rows differ in whether the list holds results to show
// at once or entries that need a further search, and whether there is something to save.
TEST_F(Search, EachKindOfInputItsSearchListAndSaveButton) {
    struct Case {
        std::string input;
        std::vector<std::string> list;
        int selected;
        bool shows_directly;
        bool save_near_word;
        std::vector<std::string> history;
        std::string last_detail;  // "" for none
    };
    // The kGivePattern row lists Chinese words, not meanings, so no row is selected and no page
    // shown. "zz*" finds nothing, yet still enters the history and counts as a list of results.
    // "keep" is found and lists its neighbours, which cannot be saved as near words.
    const Case cases[] = {
        {kGiveUp, {"abandon", "desert"}, 0, true, true, {kGiveUp}, "abandon"},
        {kGivePattern, {kGiveUp}, -1, false, false, {kGivePattern}, ""},
        {"ab*", {"abandon", "ability", "able", "about", "above", "absent"}, 0, true, true, {"ab*"}, "abandon"},
        {"zz*", {}, -1, true, false, {"zz*"}, ""},
        {"keep", engine.words, 7, false, false, {"keep"}, "keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // New objects for each row, or the history and button state of one row would carry over
        // into the next.
        TableEngine fresh_engine;
        RecordingView fresh_view;
        SearchCore fresh{fresh_engine, fresh_view};
        fresh_view.word_box = c.input;
        fresh.WordBoxChanged(c.input);
        fresh.EnterPressed();
        EXPECT_EQ(fresh_view.list, c.list);
        EXPECT_EQ(fresh_view.selected, c.selected);
        EXPECT_EQ(fresh.ListShowsDirectly(), c.shows_directly);
        EXPECT_EQ(fresh_view.save_near_word, c.save_near_word);
        EXPECT_EQ(fresh.History(), c.history);
        // The test for empty must come first, as back() on an empty vector is undefined.
        EXPECT_EQ(fresh_view.details.empty() ? "" : fresh_view.details.back(), c.last_detail);
        EXPECT_TRUE(fresh_view.messages.empty());
    }
}

TEST_F(Search, MixedTextIsRefusedAndAClosedChineseDictionaryFindsNothingSilently) {
    Enter("ab" + kGive);
    EXPECT_EQ(view.messages, (std::vector<std::string>{std::string(DicMessages::kInvalidWord)}));
    EXPECT_TRUE(view.list.empty());
    EXPECT_TRUE(view.blank_page);  // an Enter that leaves the list empty

    engine.chinese_open = false;
    // One Enter for an exact word and one for a pattern, so both ways into the Chinese dictionary
    // are tried while it is closed. The message count stays at the 1 left by the mixed text.
    Enter(kGiveUp);
    Enter(kGivePattern);
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_TRUE(view.list.empty());
    EXPECT_TRUE(core.History().empty());
    // The prefix "chinese" covers both log kinds, "chinese:" and "chinese pattern:".
    EXPECT_EQ(std::count_if(engine.calls.begin(), engine.calls.end(),
                            [](const std::string& call) { return call.starts_with("chinese"); }),
              0);
}

// What a click does follows the kind of list. Neighbours, for which ListShowsDirectly is false,
// start a full search that changes the word box and history; results only change the page and the
// shown word.
TEST_F(Search, ANeighbourClickIsAWholeEnterAndAResultClickOnlyShows) {
    Type("ab");
    core.ListClicked(3);  // "about" from the neighbours
    EXPECT_EQ(view.word_box, "about");
    EXPECT_EQ(core.History(), (std::vector<std::string>{"about"}));

    Enter("ab*");
    // A copy, so that the later comparison is with the history as it stood before the click.
    const std::vector<std::string> history = core.History();
    core.ListClicked(2);  // "able" from the results
    EXPECT_EQ(view.details.back(), "able");
    EXPECT_EQ(core.ShownWord(), "able");
    EXPECT_EQ(view.word_box, "ab*");
    EXPECT_EQ(core.History(), history);
}

TEST_F(Search, AFollowedSynonymThenPrevGoesBackToTheWordWithItsPanel) {
    Enter("abandon");
    core.RelatedTabSelected(true);
    // Set by hand so that the check below can see it being hidden: the flag starts out false and
    // would pass without any call.
    view.related_panel = true;
    core.RelatedWordClicked("desert");
    EXPECT_EQ(view.word_box, "desert");
    EXPECT_EQ(view.details.back(), "desert");
    EXPECT_FALSE(view.related_panel);  // every search hides it
    EXPECT_TRUE(core.RelatedTabOn());
    EXPECT_EQ(core.RelatedOrigin(), "abandon");

    // The followed word remembered "abandon" as its origin, and going back there brings up the
    // panel again, since the related tab is still on.
    core.PrevPressed();
    EXPECT_EQ(view.word_box, "abandon");
    EXPECT_EQ(view.details.back(), "abandon");
    EXPECT_TRUE(view.related_panel);
    EXPECT_TRUE(core.RelatedTabOn());

    Enter("keep");  // a new search from the word box ends the walk back
    EXPECT_FALSE(core.RelatedTabOn());
}

TEST_F(Search, AlikeWordsNeedAnEnglishWordAndListTheShownWordFirst) {
    // With nothing typed yet there is no word to compare, which gives a different message from the
    // Chinese word that follows.
    core.SpellCheckPressed();
    Type(kGiveUp);
    core.SpellCheckPressed();
    EXPECT_EQ(view.messages, (std::vector<std::string>{std::string(DicMessages::kNoWordForAlike),
                                                       std::string(DicMessages::kAlikeNeedsEnglish)}));
    Enter("able");
    core.SpellCheckPressed();
    EXPECT_EQ(view.list, (std::vector<std::string>{"able", "ably", "abler"}));
    EXPECT_TRUE(core.ListShowsDirectly());
    EXPECT_TRUE(view.save_near_word);

    core.ReWildSearch();  // a plain word: its alike words of the new range
    // One call comes from the button and one from ReWildSearch.
    EXPECT_EQ(std::count(engine.calls.begin(), engine.calls.end(), "alike:able"), 2);
    // Typing alone does not reach the history, so its last entry can only come from the
    // ReWildSearch after it.
    Type("abo*");
    core.ReWildSearch();  // a pattern: searched again, into the history
    EXPECT_EQ(core.History().back(), "abo*");
}

// Goes through typing, Enter, the alike button, a list click, Prev and a new range. While disabled
// the core stays silent too: the alike button gives no message, though it does on an empty box
// when enabled.
TEST_F(Search, WithTheDictionariesClosedNothingIsSearched) {
    core.SetEnabled(false);
    Enter("able");
    core.SpellCheckPressed();
    core.ListClicked(0);
    core.PrevPressed();
    core.ReWildSearch();
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_TRUE(view.messages.empty());
}

}  // namespace
