// Saving words without the windows: the repeat rule against AutoSave, the
// refusals and their messages, what is written, the capture timer on every way
// out, the batches' counts and the hand-over to the main program.
#include "programs/ombrel/note_saving.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "programs/ombrel/save_messages.h"

namespace {

using notesave::DialogStep;
using notesave::SaveNearCore;
using notesave::SaveSettings;
namespace text = SaveMessages;

// One successful append as the fake notebook received it: the word already lower-cased, the
// pronunciation and meaning exactly as handed over, so later lines of a meaning are still there.
struct Appended {
    int notebook;
    std::string word, pron, meaning;
};

// The world of the actions as a script, and what they did to it.
class FakeHost final : public notesave::SaveHost {
public:
    bool learner = true;
    std::set<int> in_use;
    // NotebookHolds lower-cases the word it is asked about but not these entries, so an entry
    // inserted as "Apple" would never be found.
    std::set<std::pair<int, std::string>> holds;  // (notebook, lower-case word)
    bool answer_yes = true;
    // Anything but 0 is handed back by AppendToNotebook as its failure, before the word is changed
    // or recorded.
    int append_result = 0;
    // Keys are matched with their case. "Apple" carries a second line in its meaning and "apple"
    // does not, so a saved meaning tells which spelling was looked up. "plum" and "fig" are found
    // with an empty pronunciation, while a word that is not here gets "[]".
    std::map<std::string, std::pair<std::string, std::string>> dictionary{
        {"Apple", {"n.\xC6\xBB\xB9\xFB\r\nline 2", "['\xE6pl]"}}, {"apple", {"n.\xC6\xBB\xB9\xFB", "['\xE6pl]"}},
        {"pear", {"n.x", "[pe\xE6]"}}, {"plum", {"n.y", ""}}, {"fig", {"n.z", ""}}};
    std::string install_path = "/inst";
    std::string learner_folder = "ann.KVR";
    bool write_ok = true;
    // The user at DigestForm: the rows pressed OK on, in turn, then Cancel.
    std::vector<int> digest_presses{0};
    std::string typed_meaning;  // replaces the box's text when set
    // A negative number stands for cancelling the notebook choice; any other is the row OK is
    // pressed on.
    int batch_choice = 2;

    std::vector<std::string> messages;
    int asked = 0, pauses = 0, resumes = 0, digest_forms = 0, hides = 0, shows = 0;
    bool stayed_open = false;  // an OK left DigestForm open
    std::vector<Appended> appended;
    // The bytes given to WriteHandOver, recorded even when write_ok makes the write fail. Empty
    // therefore means that no write was attempted.
    std::string handed_over;
    std::vector<std::string> started;
    std::vector<std::pair<std::string, int>> remembered;
    // Left unset, ShowSaveNear does nothing. Assigning a fresh FakeHost drops the callback, so it
    // has to be set again afterwards.
    std::function<void(const std::vector<std::string>&, int)> on_save_near;

    // True when pauses and resumes balance, which includes a path that never paused. One pause
    // without its resume gives 1 against 0 and fails, and so does one resume too many.
    bool TimerRunning() const { return pauses == resumes; }
    // Compares whole messages, and the texts of yes/no questions are among them because AskYesNo
    // records its text too.
    bool Said(std::string_view t) const { return std::find(messages.begin(), messages.end(), t) != messages.end(); }

    void PauseCapture() override { ++pauses; }
    void ResumeCapture() override { ++resumes; }
    void Message(std::string_view t, bool) override { messages.emplace_back(t); }
    bool AskYesNo(std::string_view t) override {
        messages.emplace_back(t);
        ++asked;
        return answer_yes;
    }
    // Both outputs are overwritten on a miss as well, so nothing of an earlier look-up survives in
    // the caller's strings.
    void LookUp(const std::string& word, std::string& meaning, std::string& pron) override {
        auto found = dictionary.find(word);
        meaning = found == dictionary.end() ? "" : found->second.first;
        pron = found == dictionary.end() ? "[]" : found->second.second;
    }
    // The first byte decides. The cast matters where char is signed: a byte such as 0xC6 would
    // otherwise be negative and never reach 0x80.
    bool IsChinese(std::string_view t) override { return !t.empty() && static_cast<unsigned char>(t[0]) >= 0x80; }
    bool HasLearner() override { return learner; }
    bool NotebookInUse(int n) override { return in_use.count(n) != 0; }
    bool NotebookHolds(int n, const std::string& word) override {
        std::string lower = word;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return holds.count({n, lower}) != 0;
    }
    // The word is passed by reference and comes back lower-cased, as the caller will see it. On
    // failure it is returned unchanged, since the result is checked first.
    int AppendToNotebook(int n, std::string& word, const std::string& pron, const std::string& meaning) override {
        if (append_result != 0) return append_result;
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        appended.push_back({n, word, pron, meaning});
        return 0;
    }
    void RememberNotebook(std::string_view key, int n) override { remembered.emplace_back(std::string(key), n); }
    // Plays the modal form without a window: each scripted row is one press of OK, and a press
    // that does not close the form goes on to the next. With {3, 4} and notebook 3 in use, the
    // first press leaves it open and the second closes it. When the rows run out, the form is
    // cancelled.
    void ShowDigestForm() override {
        ++digest_forms;
        // AutoSave is off here, since the user is at the form. The repeat rule comes from this
        // host's own settings, so a test has to fill host.settings and not just pass another
        // SaveSettings to the action.
        const SaveSettings manual{settings.NoteRepeatMode, false, 0, -1};
        for (int row : digest_presses) {
            // The looked-up meaning is read from the shared buffer at each press, as the form's
            // box would show it; an empty typed_meaning means the user left it alone.
            const std::string box = typed_meaning.empty() ? DICMAIN::DigestMean : typed_meaning;
            if (notesave::DigestOk(row, box, manual, *this) == DialogStep::Close) return;
            stayed_open = true;
        }
        notesave::DigestCancel();
    }
    // A refused row ends as -1, the same as cancelling, because the script has no second choice to
    // offer. With notebook 2 in use, choosing 2 gives -1.
    int ChooseBatchNotebook() override {
        if (batch_choice >= 0 && notesave::SelectNotebookOk(batch_choice, *this) == DialogStep::KeepOpen) return -1;
        return batch_choice;
    }
    void ShowSaveNear(const std::vector<std::string>& words, int n) override {
        if (on_save_near) on_save_near(words, n);
    }
    void HideMainWhileSaving(bool hide) override { ++(hide ? hides : shows); }
    std::string KalvoInstallPath() override { return install_path; }
    std::string LearnerFolder() override { return learner_folder; }
    bool WriteHandOver(const std::string&, std::string_view bytes) override {
        handed_over = bytes;
        return write_ok;
    }
    void StartKalvo(const std::string&, const std::vector<std::string>& arguments) override { started = arguments; }

    SaveSettings settings;
};

// The DICMAIN buffers are global and outlive a test, so SetUp puts them back to their empty state;
// a word left by one test would otherwise reach the next.
class NoteSaving : public ::testing::Test {
protected:
    void SetUp() override {
        DICMAIN::DigestWord.clear();
        DICMAIN::DigestMean.clear();
        // The empty state of the pronunciation is a pair of brackets, not an empty string.
        DICMAIN::DigestPron = "[]";
        DICMAIN::ChosenNotebook = -1;
    }
    FakeHost host;
};

// NoteRepeatMode x the word already there x AutoSave.
TEST_F(NoteSaving, RepeatRuleAgainstAutoSave) {
    // The first four columns are the situation, the last four the outcome. Take Ask, present, no,
    // manual: the form is shown, its OK asks once, the no leaves it open and nothing is saved. The
    // same with AutoSave asks without the form and simply ends. A mode that is none of the three
    // names behaves like Ask.
    struct Case {
        const char* mode;
        bool present, answer_yes, auto_save;
        bool saved, asked, shown, stayed_open;
    } cases[] = {
        {"Digest", false, true, false, true, false, true, false},
        {"Digest", true, true, false, true, false, true, false},
        {"Digest", true, true, true, true, false, false, false},
        {"NoDigest", false, true, false, true, false, true, false},
        {"NoDigest", true, true, false, false, false, true, false},
        {"NoDigest", true, true, true, false, false, false, false},
        {"Ask", false, true, true, true, false, false, false},
        {"Ask", true, true, false, true, true, true, false},
        {"Ask", true, true, true, true, true, false, false},
        {"Ask", true, false, false, false, true, true, true},
        {"Ask", true, false, true, false, true, false, false},
        {"anything", true, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        // The rows share one test, so the global buffers have to be reset by hand between them;
        // gtest calls SetUp just once per test.
        SetUp();
        host = FakeHost();
        host.settings = {c.mode, c.auto_save, 0, -1};
        // Notebook 0 is both the default in these settings and the row the script presses, so the
        // word is present for the automatic and the manual path alike.
        if (c.present) host.holds.insert({0, "apple"});
        host.answer_yes = c.answer_yes;
        // The blanks around the word must go before the look-up: the dictionary has no key with
        // blanks, and an empty meaning would not be saved.
        notesave::SaveShownWord("  Apple ", host.settings, host);
        const std::string label = std::string(c.mode) + (c.present ? " present" : " absent") +
                                  (c.answer_yes ? " yes" : " no") + (c.auto_save ? " auto" : " manual");
        EXPECT_EQ(host.appended.size(), c.saved ? 1u : 0u) << label;
        EXPECT_EQ(host.asked, c.asked ? 1 : 0) << label;
        EXPECT_EQ(host.digest_forms, c.shown ? 1 : 0) << label;
        EXPECT_EQ(host.stayed_open, c.stayed_open) << label;
        // The message of success belongs to AutoSave. A save through the form is silent, and so is
        // a declined one.
        EXPECT_EQ(host.Said(text::kDigestDone), c.saved && c.auto_save) << label;
        EXPECT_TRUE(host.TimerRunning()) << label;
    }
}

// The capital in "Apple" is the point: the meaning that arrives has the second line found under
// "Apple" alone, though the word is stored as "apple". The look-up thus uses the spelling shown,
// and lower-casing comes later.
TEST_F(NoteSaving, SavedWordIsLowerCaseWithItsFirstLookUpAndTheBuffersAreEmptied) {
    host.settings.AutoSave = true;
    host.settings.DefaultDigestNoteBook = 5;
    notesave::SaveShownWord("Apple", host.settings, host);
    ASSERT_EQ(host.appended.size(), 1u);
    EXPECT_EQ(host.appended[0].notebook, 5);
    EXPECT_EQ(host.appended[0].word, "apple");
    EXPECT_EQ(host.appended[0].pron, "['\xE6pl]");
    EXPECT_EQ(host.appended[0].meaning, "n.\xC6\xBB\xB9\xFB\r\nline 2");  // the writer keeps the first line
    EXPECT_EQ(DICMAIN::DigestWord, "");
    EXPECT_EQ(DICMAIN::DigestMean, "");
    EXPECT_EQ(DICMAIN::DigestPron, "[]");
    // Comparing the whole list also shows that the notebook is remembered once and under no other
    // key.
    EXPECT_EQ(host.remembered, (std::vector<std::pair<std::string, int>>{{"DefaultDigestNoteBook", 5}}));
}

TEST_F(NoteSaving, RefusalsSayWhyAndResumeTheTimer) {
    // arrange breaks one condition on a fresh host and act runs the action. The "nothing captured"
    // row passes its length explicitly, because a string_view made from the bare literal would
    // stop at the zero byte. With length 2 the action receives a zero byte followed by a letter
    // and must still treat it as nothing.
    struct Case {
        const char* label;
        std::function<void(FakeHost&)> arrange;
        std::function<void(FakeHost&)> act;
        std::string_view message;
    } cases[] = {
        {"blank shown word", [](FakeHost&) {}, [](FakeHost& h) { notesave::SaveShownWord("  ", h.settings, h); },
         text::kNothingToDigest},
        {"no learner, button", [](FakeHost& h) { h.learner = false; },
         [](FakeHost& h) { notesave::SaveShownWord("apple", h.settings, h); }, text::kNoLearnerForDigest},
        {"nothing captured", [](FakeHost&) {},
         [](FakeHost& h) { notesave::SaveCapturedWord(std::string_view("\0x", 2), h.settings, h); },
         text::kNothingCaptured},
        {"Chinese capture", [](FakeHost&) {},
         [](FakeHost& h) { notesave::SaveCapturedWord("\xC6\xBB\xB9\xFB", h.settings, h); }, text::kChineseCaptured},
        {"no learner, F11", [](FakeHost& h) { h.learner = false; },
         [](FakeHost& h) { notesave::SaveCapturedWord("apple", h.settings, h); }, text::kNoLearnerForCapture},
        {"Chinese capture, F12", [](FakeHost&) {},
         [](FakeHost& h) { notesave::HandCapturedWordOn("\xC6\xBB\xB9\xFB", h.settings, h); },
         text::kChineseCaptured},
        {"no InstallPath, F12", [](FakeHost& h) { h.install_path.clear(); },
         [](FakeHost& h) { notesave::HandCapturedWordOn("apple", h.settings, h); }, text::kKalvoNotInstalled},
        {"no learner, batch", [](FakeHost& h) { h.learner = false; },
         [](FakeHost& h) { notesave::BatSaveWords({"apple"}, h); }, text::kNoLearnerForBatch},
    };
    for (const Case& c : cases) {
        host = FakeHost();
        c.arrange(host);
        c.act(host);
        // Equality with a one-element list means the refusal is the sole message; a second one
        // after it would fail here too.
        EXPECT_EQ(host.messages, std::vector<std::string>{std::string(c.message)}) << c.label;
        EXPECT_EQ(host.digest_forms, 0) << c.label;
        EXPECT_TRUE(host.appended.empty() && host.started.empty()) << c.label;
        EXPECT_TRUE(host.TimerRunning()) << c.label;
    }
}

TEST_F(NoteSaving, InUseNotebookIsRefusedAndTheDialogStaysForAnother) {
    host.in_use = {3};
    // Two presses of OK: row 3 is refused and row 4 accepted.
    host.digest_presses = {3, 4};
    notesave::SaveCapturedWord("apple", host.settings, host);
    EXPECT_EQ(host.messages, std::vector<std::string>{std::string(text::kNotebookInUse)});
    EXPECT_TRUE(host.stayed_open);
    ASSERT_EQ(host.appended.size(), 1u);
    EXPECT_EQ(host.appended[0].notebook, 4);
    // The main window is hidden once and shown once for the whole visit to the form, not once for
    // each press.
    EXPECT_EQ(host.hides, 1);
    EXPECT_EQ(host.shows, 1);
    EXPECT_FALSE(host.Said(text::kDigestDone));  // F11 says nothing on success

    // With AutoSave the refusal closes at once and nothing is written.
    host = FakeHost();
    host.in_use = {0};
    host.settings.AutoSave = true;
    notesave::SaveShownWord("apple", host.settings, host);
    EXPECT_TRUE(host.appended.empty());
    EXPECT_EQ(host.digest_forms, 0);
    EXPECT_TRUE(host.TimerRunning());
}

TEST_F(NoteSaving, EmptyMeaningsCancelAndFailures) {
    // Not in the dictionary and nothing typed: nothing saved, nothing said.
    notesave::SaveShownWord("zzz", host.settings, host);
    EXPECT_TRUE(host.appended.empty());
    EXPECT_TRUE(host.messages.empty());
    // Typed in the box, it is saved under the shown word.
    host.typed_meaning = "n.mine";
    notesave::SaveShownWord("zzz", host.settings, host);
    ASSERT_EQ(host.appended.size(), 1u);
    EXPECT_EQ(host.appended[0].meaning, "n.mine");
    // The word was not found, so the pronunciation is the "[]" of the failed look-up.
    EXPECT_EQ(host.appended[0].pron, "[]");

    // Cancel (also close and Escape): nothing chosen, the timer runs.
    host = FakeHost();
    // With no presses the scripted form goes straight to DigestCancel.
    host.digest_presses.clear();
    notesave::SaveShownWord("apple", host.settings, host);
    EXPECT_TRUE(host.appended.empty());
    EXPECT_EQ(DICMAIN::ChosenNotebook, -1);
    EXPECT_TRUE(host.TimerRunning());

    host = FakeHost();
    host.append_result = -1;
    notesave::SaveShownWord("apple", host.settings, host);
    EXPECT_EQ(host.messages, std::vector<std::string>{std::string(text::kAppendFailed)});

    // Calls the writer directly with a word and no meaning. Here the missing meaning is reported,
    // so the silence for "zzz" above comes from a step before the writer. append_result is still
    // -1, which leaves the message as the sign of which refusal it was.
    DICMAIN::DigestWord = "apple";
    DICMAIN::DigestMean.clear();
    EXPECT_EQ(notesave::MakeKalvoNotes(1, host), -1);
    EXPECT_TRUE(host.Said(text::kWordOrMeaningMissing));
}

TEST_F(NoteSaving, HandOverFileAndArguments) {
    // The layout is a fixed first line, "#" and the word, "@" and the pronunciation, then the
    // meaning. Line breaks inside the meaning stay and the one at its end is dropped.
    EXPECT_EQ(notesave::DigestFileBytes("apple", "['\xE6pl]", "n.\xC6\xBB\xB9\xFB\r\nv.x\r\n"),
              "NewOmbrel\r\n#apple\r\n@['\xE6pl]\r\nn.\xC6\xBB\xB9\xFB\r\nv.x");
    // With an empty meaning the break after the pronunciation line remains, as it belongs to the
    // layout and not to the meaning.
    EXPECT_EQ(notesave::DigestFileBytes("plum", "[]", ""), "NewOmbrel\r\n#plum\r\n@[]\r\n");
    EXPECT_EQ(notesave::DigestArguments("ann.KVR", 7),
              (std::vector<std::string>{"digest", "ann.KVR", "7", "tmpdictdigest.txt"}));
    // A learner folder has to be a single plain name. An empty one, a dot name or one with either
    // kind of slash yields no arguments, which callers take as "do not start".
    for (const char* bad : {"", ".", "..", "a/b.KVR", "..\\x.KVR"})
        EXPECT_TRUE(notesave::DigestArguments(bad, 0).empty()) << bad;

    // Without AutoSave the main program is given -1 instead of a notebook, even though the default
    // is 6; with AutoSave it is given the 6.
    struct Case {
        bool auto_save;
        const char* notebook;
    } cases[] = {{false, "-1"}, {true, "6"}};
    for (const Case& c : cases) {
        host = FakeHost();
        host.settings = {"Ask", c.auto_save, 6, -1};
        notesave::HandCapturedWordOn("pear", host.settings, host);
        EXPECT_EQ(host.handed_over, "NewOmbrel\r\n#pear\r\n@[pe\xE6]\r\nn.x");
        EXPECT_EQ(host.started, (std::vector<std::string>{"digest", "ann.KVR", c.notebook, "tmpdictdigest.txt"}));
        EXPECT_EQ(host.digest_forms, 0);
        EXPECT_TRUE(host.TimerRunning());
    }
    host = FakeHost();
    host.learner_folder = "../x.KVR";
    notesave::HandCapturedWordOn("pear", host.settings, host);
    EXPECT_TRUE(host.started.empty());
    // The folder is judged before the file is written, so a refused folder leaves no hand-over
    // file behind.
    EXPECT_TRUE(host.handed_over.empty());
}

TEST_F(NoteSaving, DigestListHoldsEachWordOnceWhateverItsCase) {
    std::vector<std::string> list;
    // Of two spellings the first stays: "apple" and "PEAR" are dropped against "Apple" and "pear".
    // Blank entries are skipped. The 9 keeps the zero byte and the text after it in the view, and
    // the list must cut the word there to "pear".
    for (std::string_view word : {std::string_view("Apple"), std::string_view("apple"), std::string_view("  "),
                                  std::string_view("pear\0junk", 9), std::string_view("PEAR"), std::string_view("")})
        notesave::AddWordToDigestList(list, word);
    EXPECT_EQ(list, (std::vector<std::string>{"Apple", "pear"}));
}

TEST_F(NoteSaving, BatchCountsDownAndEndsWithItsMessage) {
    SaveNearCore batch({"pear", "plum", "fig"}, 2, host);
    // The count includes the word on show, so it starts at 3 and is 1 at the last word.
    EXPECT_EQ(batch.RemainText(), "\xBB\xB9\xCA\xA3 3 \xB8\xF6\xB5\xA5\xB4\xCA");  // 还剩 3 个单词
    EXPECT_EQ(batch.Word(), "pear");
    EXPECT_EQ(batch.Meaning(), "n.x");
    EXPECT_EQ(batch.Next(), SaveNearCore::Step::Shown);
    EXPECT_EQ(batch.Next(), SaveNearCore::Step::Shown);
    EXPECT_EQ(batch.Remaining(), 1);
    EXPECT_EQ(batch.Word(), "fig");
    EXPECT_TRUE(host.messages.empty());
    // Stepping past the last word is what ends the batch and brings the message; reaching the last
    // word does not.
    EXPECT_EQ(batch.Next(), SaveNearCore::Step::Finished);
    EXPECT_EQ(host.messages, std::vector<std::string>{std::string(text::kAllWordsDone)});
    EXPECT_TRUE(host.appended.empty());
}

TEST_F(NoteSaving, BatchSavesEditsAndRefusesOnceTheNotebookIsInUse) {
    SaveNearCore batch({"pear", "zzz", "plum", "fig"}, 2, host);
    EXPECT_EQ(batch.Save("n.x edited\r\nmore"), SaveNearCore::Step::Shown);
    EXPECT_EQ(batch.SavedText(), "\xB9\xB2\xD3\xD0 1 \xB8\xF6\xB5\xA5\xB4\xCA\xB4\xE6\xC8\xEB\xB1\xCA\xBC\xC7\xB1\xBE");
    EXPECT_EQ(batch.Word(), "zzz");
    // A meaning of blanks and line breaks counts as empty. The batch stays on "zzz", which is why
    // the next Save stores that word and not "plum".
    EXPECT_EQ(batch.Save("  \r\n"), SaveNearCore::Step::Stay);  // not in the dictionary, nothing typed
    EXPECT_EQ(host.messages, std::vector<std::string>{std::string(text::kTypeAMeaning)});
    EXPECT_EQ(batch.Save("n.typed"), SaveNearCore::Step::Shown);
    host.in_use = {2};  // the main program opened the notebook meanwhile
    // The notebook is checked again at each save, not just when it was chosen. The refusal ends
    // the batch with "plum" unsaved and "fig" never offered, and the count stays at 2.
    EXPECT_EQ(batch.Save("n.y"), SaveNearCore::Step::Finished);
    EXPECT_TRUE(host.Said(text::kNotebookInUse));
    ASSERT_EQ(host.appended.size(), 2u);
    EXPECT_EQ(host.appended[0].word, "pear");
    EXPECT_EQ(host.appended[1].word, "zzz");
    EXPECT_EQ(host.appended[1].pron, "[]");
    EXPECT_EQ(batch.Saved(), 2);

    // Saving the last word ends the batch with every save counted.
    host = FakeHost();
    SaveNearCore last({"fig"}, 0, host);
    // Finished is returned both here and for the refusal above; the message and Saved() tell the
    // two apart.
    EXPECT_EQ(last.Save("n.z"), SaveNearCore::Step::Finished);
    EXPECT_EQ(last.Saved(), 1);
    EXPECT_TRUE(host.Said(text::kAllWordsDone));
}

TEST_F(NoteSaving, BatchChoosesItsNotebookFirst) {
    std::vector<std::string> offered;
    int into = -1;
    host.on_save_near = [&](const std::vector<std::string>& words, int n) {
        offered = words;
        into = n;
    };
    notesave::BatSaveWords({"pear", "plum"}, host);
    EXPECT_EQ(offered, (std::vector<std::string>{"pear", "plum"}));
    EXPECT_EQ(into, 2);
    // The batch remembers its notebook under its own key, apart from the one used for single
    // words.
    EXPECT_EQ(host.remembered, (std::vector<std::pair<std::string, int>>{{"DefaultSaveNearNoteBook", 2}}));
    EXPECT_TRUE(host.TimerRunning());

    // Cancelled, or an in-use choice that stays open until cancelled: nothing offered.
    for (int choice : {-1, 2}) {
        host = FakeHost();
        // Notebook 2 is in use in both rounds, but matters in the second alone: for -1 the script
        // cancels without pressing OK.
        host.in_use = {2};
        host.batch_choice = choice;
        offered.clear();
        host.on_save_near = [&](const std::vector<std::string>& words, int) { offered = words; };
        notesave::BatSaveWords({"pear"}, host);
        EXPECT_TRUE(offered.empty()) << choice;
        EXPECT_TRUE(host.TimerRunning());
    }
    EXPECT_EQ(notesave::SelectNotebookOk(-1, host), DialogStep::KeepOpen);  // no row highlighted
}

}  // namespace
