// The digest: the hand-over file read in both forms the dictionary programs
// write, the store's refusals and repeat modes, and the mode run as a program
// without a display, also by two processes into one notebook at once.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "platform/presence/presence.h"
#include "platform/settings/settings.h"
#include "programs/common/notebook_in_use.h"
#include "programs/kalvo/books/digest.h"
#include "programs/kalvo/books/tests/notebook_fixture.h"
#include "programs/kalvo/books/transfer_messages.h"

namespace {

namespace M = TransferMessages;

// The string_view list is copied into owning strings so that it compares directly with the string
// vector from Notices::Texts.
std::vector<std::string> Strings(std::initializer_list<std::string_view> texts) {
    return std::vector<std::string>(texts.begin(), texts.end());
}
const std::string kApp(Digest::kDictionaryApplication);

// Builds the hand-over in its line order: application, one mark character plus the word, one mark
// character plus "[pron]", then the meaning. meaning_lines must bring its own line ends, so a test
// can choose blank lines, several lines or none.
std::string HandOverText(const std::string& word, const std::string& meaning_lines, const char* application = "NewOmbrel") {
    return std::string(application) + "\r\n#" + word + "\r\n@[pron]\r\n" + meaning_lines;
}

// Clears what a test may have left under both application names. DigestStore also calls it before
// each case, since a value saved by the previous case would otherwise satisfy the check for saved
// settings.
void ResetCallerSettings() {
    for (const char* application : {"NewOmbrel", "Evil"}) {
        platform::settings::remove(application, "Settings", Digest::kRepeatModeKey);
        platform::settings::remove(application, "Settings", Digest::kDefaultNotebookKey);
    }
}

// A meaning as caddock stored it for the word (the bytes after its pronunciation).
bool LibraryHolds(const fs::path& learner, int n, const std::string& bytes) {
    // Searches the raw bytes of the whole library file, so a hit shows that the text was written
    // but not to which word it belongs.
    return ReadBytes(learner / ("note" + std::to_string(n) + ".lib")).find(bytes) != std::string::npos;
}

// Both line endings must give the same fields, with the mark characters gone from word and
// pronunciation. In the "crlf" case the tab before and the two spaces after the first meaning line
// are trimmed and the final line break adds nothing, while the empty line between the two meaning
// lines survives as "\r\n\r\n".
TEST(DigestHandOver, BothFormsAreRead) {
    struct Case {
        const char* form;
        std::string bytes;
        std::string meaning;
    };
    const Case cases[] = {
        // CR LF after every line; empty lines before the meaning vanish, later ones stay.
        {"crlf", "NewOmbrel\r\n#apple\r\n@[ap]\r\n\r\n  \r\n\t" + Gbk("苹果") + "  \r\n\r\n" + Gbk("第二行") + "\r\n",
         Gbk("苹果") + "\r\n\r\n" + Gbk("第二行")},
        // No line break after the last line.
        {"plain", "NewOmbrel\n#apple\n@[ap]\n" + Gbk("苹果"), Gbk("苹果")},
    };
    for (const Case& c : cases) {
        const Digest::HandOver read = Digest::ParseHandOver(c.bytes);
        EXPECT_EQ(read.application, kApp) << c.form;
        EXPECT_EQ(read.word, "apple") << c.form;
        EXPECT_EQ(read.pronunciation, "[ap]") << c.form;
        EXPECT_EQ(read.meaning, c.meaning) << c.form;
    }
    // A NUL ends its line; an overlong line is cut; any first character is the mark.
    const Digest::HandOver cut = Digest::ParseHandOver(std::string("x\r\n*wo\0rd\r\n@[p]\r\n", 17) + std::string(2000, 'm'));
    // The explicit length 17 carries the bytes behind the NUL into the input; without it the
    // string would end at "wo" and the test would prove nothing. "rd" is dropped, yet the next
    // line is still read as the pronunciation.
    EXPECT_EQ(cut.word, "wo");
    // The 2000 bytes of 'm' form a single line, which comes back with exactly kMaxLineBytes bytes.
    EXPECT_EQ(cut.meaning.size(), Digest::kMaxLineBytes);
    // Empty input gives an empty word, which the program later answers with the missing hand-over
    // message.
    EXPECT_EQ(Digest::ParseHandOver("").word, "");
}

// A different name and an empty name both come back as the dictionary application, so text in the
// hand-over cannot choose whose settings are used.
TEST(DigestHandOver, OnlyTheAllowedApplicationIsTaken) {
    EXPECT_EQ(Digest::ParseHandOver(HandOverText("a", "m", "Kalvo7")).application, kApp);
    EXPECT_EQ(Digest::AllowedApplication(""), kApp);
}

TEST(DigestHandOver, StoredMeaningIsTheFirstLineAndTheMarkerCountsAsNone) {
    EXPECT_EQ(Digest::StoredMeaning("  one \r\ntwo"), "one");
    // A blank first line counts as no meaning even though "two" follows. There is no fallback to
    // the second line here; it is ParseHandOver that drops empty lines ahead of the meaning.
    EXPECT_TRUE(Digest::IsNoMeaning(Digest::StoredMeaning(" \r\ntwo")));
    EXPECT_TRUE(Digest::IsNoMeaning(Digest::StoredMeaning(std::string(Digest::kNoMeaningMarker) + "\r\nx")));
    EXPECT_FALSE(Digest::IsNoMeaning("\xA3\xA0\xA3\xA0\xA3\xA0"));  // three pairs are a meaning
}

TEST(DigestSettings, RepeatModeAndNotebookAsStored) {
    BookInstallation installation = MakeBookInstallation("digest-settings");
    ResetCallerSettings();
    EXPECT_EQ(Digest::RepeatMode(kApp), "Ask");
    EXPECT_EQ(Digest::DefaultNotebook(kApp), 0);
    // Both the numbers 0 to 2 and the mode names are accepted, with blanks around them ignored.
    // Anything unknown falls back to "Ask", the same as no stored value.
    const std::pair<const char*, const char*> modes[] = {{"0", "Digest"}, {"1", "Ask"}, {"2", "NoDigest"},
                                                         {" NoDigest ", "NoDigest"}, {"junk", "Ask"}};
    for (auto [stored, mode] : modes) {
        platform::settings::save(kApp, "Settings", Digest::kRepeatModeKey, stored);
        EXPECT_EQ(Digest::RepeatMode(kApp), mode) << stored;
    }
    // Valid notebooks run from 0 to 19. Both neighbours of that range, 20 and -1, fall back to 0
    // and are not clamped to the nearest end.
    const std::pair<const char*, int> notebooks[] = {{" 7", 7}, {"19", 19}, {"20", 0}, {"-1", 0}};
    for (auto [stored, n] : notebooks) {
        platform::settings::save(kApp, "Settings", Digest::kDefaultNotebookKey, stored);
        EXPECT_EQ(Digest::DefaultNotebook(kApp), n) << stored;
    }
    // Saving on behalf of another name lands under the dictionary application and leaves the named
    // one untouched. The number is written with a leading space, also when it has two digits ("
    // 19" further down), and the reader accepts it with or without the space.
    Digest::SaveCallerSettings("Evil", 5, "NoDigest");
    EXPECT_EQ(platform::settings::get(kApp, "Settings", Digest::kDefaultNotebookKey, ""), " 5");
    EXPECT_EQ(platform::settings::get("Evil", "Settings", Digest::kDefaultNotebookKey, "none"), "none");
    ResetCallerSettings();
}

// Fills a request for the fixture's learner. The repeat mode travels in the request itself, so
// Store follows it even when no mode is saved in the settings; direct selects between the
// command-line mode and the dialog.
Digest::StoreRequest Request(int notebook, const std::string& word, const std::string& meaning, const char* repeat,
                             bool direct) {
    Digest::StoreRequest request;
    request.learner_folder = "tom.KVR";
    request.notebook = notebook;
    request.application = kApp;
    request.word = word;
    request.pronunciation = "[p]";
    request.meaning_text = meaning;
    request.repeat_mode = repeat;
    request.direct = direct;
    return request;
}

TEST(DigestStore, RepeatModesRefusalsAndSettings) {
    BookInstallation installation = MakeBookInstallation("digest-store");
    using O = Digest::StoreOutcome;
    struct Case {
        const char* name;
        std::string word, meaning;
        const char* repeat;
        bool direct;
        bool answer;  // to the repeat question
        O outcome;
        // Each case starts with two words, so 3 means a record was added and 2 means the notebook
        // was left alone. For a word already present, 3 therefore means a second record of the
        // same word.
        int words_after;
        std::vector<std::string> notices;
        // Whether Store saved the caller's settings. A direct request saves them even when it is
        // refused; a dialog request refused for want of a meaning does not.
        bool settings_saved;
    };
    const std::string marker(Digest::kNoMeaningMarker);
    // "CAT" finds the stored "cat", so the lookup ignores case. That case also fixes the order of
    // the checks: with "NoDigest" a word already present ends as kNotStored before its empty
    // meaning can raise kNoMeaning.
    const Case cases[] = {
        {"new word", "pear", Gbk("梨") + "\r\nmore", "Ask", true, true, O::kStored, 3, {}, true},
        {"present, Digest", "cat", "m", "Digest", true, true, O::kStored, 3, {}, true},
        {"present, NoDigest, no meaning", "CAT", "", "NoDigest", true, true, O::kNotStored, 2, {}, true},
        {"present, Ask, no", "cat", "m", "Ask", true, false, O::kNotStored, 2, {std::string(M::kAlreadyThere)}, true},
        {"present, Ask, yes", "cat", "m", "Ask", false, true, O::kStored, 3, {std::string(M::kAlreadyThere)}, true},
        {"marker, direct", "pear", marker, "Ask", true, true, O::kNoMeaning, 2, {std::string(M::kNoMeaning)}, true},
        {"blank first line, dialog", "pear", "  \r\nx", "Ask", false, true, O::kNoMeaning, 2,
         {std::string(M::kNoMeaning)}, false},
    };
    for (const Case& c : cases) {
        // Written anew for each case, because a stored word would otherwise change the count and
        // the repeat check of the next one.
        WriteNotebook(installation.learner, 4, {{"cat", 1}, {"dog", 2}});
        ResetCallerSettings();
        Notices notices;
        std::vector<std::string> asked;
        // Stands in for the repeat question: it records the text and gives the case's answer, so a
        // question that should not have been asked shows up in the comparison below.
        const auto ask = [&](std::string_view q) {
            asked.emplace_back(q);
            return c.answer;
        };
        EXPECT_EQ(Digest::Store(Request(4, c.word, c.meaning, c.repeat, c.direct), ask), c.outcome) << c.name;
        EXPECT_EQ(ReadNotebook(installation.learner, 4).size(), std::size_t(c.words_after)) << c.name;
        // Questions go first and messages after them, whatever their real order. That is enough
        // here, as no case expects more than one text in total.
        std::vector<std::string> seen = asked;
        for (const std::string& text : notices.Texts()) seen.push_back(text);
        EXPECT_EQ(seen, c.notices) << c.name;
        // The default "" matches none of the repeat modes in the table, so equality means that the
        // mode was really written.
        EXPECT_EQ(platform::settings::get(kApp, "Settings", Digest::kRepeatModeKey, "") == c.repeat, c.settings_saved)
            << c.name;
    }
    // Only the first line of the meaning is stored.
    WriteNotebook(installation.learner, 4, {});
    Notices notices;
    // The empty callback will do because "pear" is not in the emptied notebook and the repeat
    // question does not arise. ASSERT stops the test here on failure, since the library checks
    // below need a stored record.
    ASSERT_EQ(Digest::Store(Request(4, "pear", Gbk("梨子") + "\r\n" + Gbk("第二"), "Ask", true), {}), O::kStored);
    EXPECT_TRUE(LibraryHolds(installation.learner, 4, Gbk("梨子")));
    EXPECT_FALSE(LibraryHolds(installation.learner, 4, Gbk("第二")));
    ResetCallerSettings();
}

// The in-use flag is set once and stays set throughout; only the main program's registration comes
// and goes. The same flag must refuse while the registration exists and be ignored after it.
TEST(DigestStore, InUseCountsOnlyWhileTheMainProgramRuns) {
    BookInstallation installation = MakeBookInstallation("digest-in-use");
    WriteNotebook(installation.learner, 6, {});
    ResetCallerSettings();
    ASSERT_TRUE(NotebookInUse::Mark("tom.KVR", 6, true));
    {
        std::error_code error;
        // Registers the main program's title for the length of this block. The registration ends
        // with the block, which is what makes the flag stale for the last Store call.
        auto main_program = platform::presence::Registration::create(NotebookInUse::kMainProgramTitle, error);
        ASSERT_TRUE(main_program) << error.message();
        Notices notices;
        // The dialog request has to come before the direct one: the direct one saves the settings,
        // and the check for "none" would then fail.
        EXPECT_EQ(Digest::Store(Request(6, "pear", "m", "Ask", false), {}), Digest::StoreOutcome::kInUse);
        EXPECT_EQ(platform::settings::get(kApp, "Settings", Digest::kRepeatModeKey, "none"), "none")
            << "the dialog stays open: nothing saved yet";
        EXPECT_EQ(Digest::Store(Request(6, "pear", "m", "NoDigest", true), {}), Digest::StoreOutcome::kInUse);
        // One message per refused call, the same text in dialog and direct mode.
        EXPECT_EQ(notices.Texts(), Strings({M::kNotebookInUse, M::kNotebookInUse}));
        EXPECT_EQ(platform::settings::get(kApp, "Settings", Digest::kDefaultNotebookKey, ""), " 6");
        EXPECT_TRUE(ReadNotebook(installation.learner, 6).empty());
    }
    // The same flag with no main program running is stale.
    Notices notices;
    EXPECT_EQ(Digest::Store(Request(6, "pear", "m", "Ask", true), {}), Digest::StoreOutcome::kStored);
    EXPECT_EQ(ReadNotebook(installation.learner, 6).size(), 1u);
    ResetCallerSettings();
}

// The program as the dictionary program starts it, without a display.
struct ProcessRun {
    // Stays -1 unless the child ended by itself, so a crash cannot be mistaken for exit code 0.
    int exit_code = -1;
    std::string error_output;
};
// Starts the real program in a child process, waits for it to end and returns its exit code with
// what it wrote to stderr. The hand-over is passed as a bare file name; the tests place that file
// in "tmpfile" under the root.
ProcessRun RunDigest(const fs::path& root, const std::string& notebook, const std::string& hand_over = "tmpdictdigest.txt") {
    // Not null for the callers here: they are tests of the DigestProcess fixture, which is skipped
    // when the variable is missing.
    const char* binary = std::getenv("KALVO_BINARY");
    static int counter = 0;
    const fs::path err = root / ("stderr" + std::to_string(++counter) + ".txt");
    pid_t child = ::fork();
    if (child == 0) {
        ::setenv("KALVO_HOME", root.c_str(), 1);
        // Removed in the child only, so the test process keeps its environment. With a display
        // inherited from the developer's desktop the program could open a window and wait for an
        // answer.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(name);
        // Has to happen before execv: the new program inherits the redirected descriptor.
        std::freopen(err.c_str(), "w", stderr);
        std::vector<std::string> all{binary, "digest", "tom.kvr", notebook, hand_over};
        std::vector<char*> argv;
        // The pointers refer to the strings in "all", which must stay alive and unchanged until
        // execv.
        for (std::string& argument : all) argv.push_back(argument.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(binary, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed execv shows up as 127 and a child ended by a signal as -1, so neither passes a test
    // that expects 0.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(err)};
}

// Gives each process test a fresh installation with empty notebooks 0, 3 and 19, the first and
// last valid numbers and one between. Tests first write a hand-over file, then run the program,
// then read the notebook files and settings it left.
class DigestProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp at once and the test body does not run; TearDown still does, and
        // only removes settings keys.
        if (!std::getenv("KALVO_BINARY")) GTEST_SKIP() << "KALVO_BINARY is not set";
        installation_ = MakeBookInstallation("digest-process");
        ProgramSettings::Save("kalvo7", "User", "name", "tom");
        ResetCallerSettings();
        for (int n : {0, 3, 19}) WriteNotebook(installation_.learner, n, {});
    }
    void TearDown() override { ResetCallerSettings(); }
    void HandOver(const std::string& text) { WriteBytes(installation_.root / "tmpfile" / "tmpdictdigest.txt", text); }
    BookInstallation installation_;
};

TEST_F(DigestProcess, DirectModeStoresAndOtherNumbersAsk) {
    HandOver(HandOverText("apple", "\r\n" + Gbk("苹果") + "\r\n" + Gbk("第二行") + "\r\n"));
    // Both runs read the same hand-over file, so the program must leave it in place after storing.
    for (const char* n : {"0", "19"}) {
        const ProcessRun run = RunDigest(installation_.root, n);
        EXPECT_EQ(run.exit_code, 0) << n << run.error_output;
        EXPECT_EQ(ReadNotebook(installation_.learner, std::stoi(n)), (std::vector<NoteWord>{{"apple", 0}})) << n;
        // In the library the meaning follows directly after the pronunciation, so one search
        // covers both.
        EXPECT_TRUE(LibraryHolds(installation_.learner, std::stoi(n), "[pron]" + Gbk("苹果"))) << n;
        EXPECT_FALSE(LibraryHolds(installation_.learner, std::stoi(n), Gbk("第二行"))) << n;
    }
    // The later of the two runs decides the default notebook.
    EXPECT_EQ(platform::settings::get(kApp, "Settings", Digest::kDefaultNotebookKey, ""), " 19");
    // Numbers outside 0 to 19 and text that is no number select the dialog mode. Without a display
    // that ends with a message and exit code 0, not with a failure.
    for (const char* n : {"-1", "20", "abc"}) {
        const ProcessRun run = RunDigest(installation_.root, n);
        EXPECT_EQ(run.exit_code, 0) << n;
        EXPECT_NE(run.error_output.find("no display to ask"), std::string::npos) << n << run.error_output;
        EXPECT_TRUE(ReadNotebook(installation_.learner, 3).empty()) << n;
    }
}

TEST_F(DigestProcess, RefusalsEndTheProcess) {
    // No meaning: the message, and the process ends (it is not left waiting).
    HandOver(HandOverText("apple", std::string(Digest::kNoMeaningMarker) + "\r\n"));
    ProcessRun run = RunDigest(installation_.root, "3");
    EXPECT_EQ(run.exit_code, 0);
    // The message constants are GBK while the program prints UTF-8 to stderr, hence the conversion
    // before searching.
    EXPECT_NE(run.error_output.find(platform::gbk_to_utf8(M::kNoMeaning)), std::string::npos) << run.error_output;
    EXPECT_TRUE(ReadNotebook(installation_.learner, 3).empty());
    // "NoDigest" with the word present ends quietly, even without a meaning.
    WriteNotebook(installation_.learner, 3, {{"apple", 2}});
    // The hand-over still holds the no-meaning marker from above. Silence therefore shows that the
    // repeat check comes first; the other order would print the no-meaning message.
    platform::settings::save(kApp, "Settings", Digest::kRepeatModeKey, "NoDigest");
    run = RunDigest(installation_.root, "3");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.error_output, "");
    EXPECT_EQ(ReadNotebook(installation_.learner, 3).size(), 1u);
    // "Ask" without a display counts as No.
    platform::settings::save(kApp, "Settings", Digest::kRepeatModeKey, "Ask");
    HandOver(HandOverText("apple", "m\r\n"));
    run = RunDigest(installation_.root, "3");
    EXPECT_NE(run.error_output.find("No (no display)"), std::string::npos) << run.error_output;
    EXPECT_EQ(ReadNotebook(installation_.learner, 3).size(), 1u);
    // In use while a main program runs: refused, the settings saved.
    ASSERT_TRUE(NotebookInUse::Mark("tom.KVR", 0, true));
    {
        std::error_code error;
        auto main_program = platform::presence::Registration::create(NotebookInUse::kMainProgramTitle, error);
        ASSERT_TRUE(main_program);
        // The flag was set for "tom.KVR" and the program is started with "tom.kvr", so the refusal
        // also depends on both spellings meaning the same learner. The registration is held by
        // this test process and must be visible to the child.
        run = RunDigest(installation_.root, "0");
        EXPECT_NE(run.error_output.find(platform::gbk_to_utf8(M::kNotebookInUse)), std::string::npos);
        EXPECT_TRUE(ReadNotebook(installation_.learner, 0).empty());
        EXPECT_EQ(platform::settings::get(kApp, "Settings", Digest::kDefaultNotebookKey, ""), " 0");
    }
    run = RunDigest(installation_.root, "0");  // the flag is stale now
    // The mode is still "Ask", but notebook 0 does not contain "apple", so the word is stored
    // without a question.
    EXPECT_EQ(ReadNotebook(installation_.learner, 0).size(), 1u) << run.error_output;
    // A missing hand-over file: a message, nothing stored.
    fs::remove(installation_.root / "tmpfile" / "tmpdictdigest.txt");
    run = RunDigest(installation_.root, "19");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.error_output.find(platform::gbk_to_utf8(M::kNoHandOver)), std::string::npos) << run.error_output;
    EXPECT_TRUE(ReadNotebook(installation_.learner, 19).empty());
    // A hand-over without a word: the same message in both modes, no empty record.
    const std::string library = ReadBytes(installation_.learner / "note19.lib");
    // A word of blanks and tabs counts as missing, just like an empty one.
    for (const std::string& word : {std::string(), std::string("  \t ")}) {
        HandOver(HandOverText(word, "m\r\n"));
        // 19 is the direct mode and -1 the dialog mode. The missing word must be noticed before
        // the dialog mode gives up for lack of a display, or the expected message would not
        // appear.
        for (const char* n : {"19", "-1"}) {
            run = RunDigest(installation_.root, n);
            EXPECT_EQ(run.exit_code, 0) << n;
            EXPECT_NE(run.error_output.find(platform::gbk_to_utf8(M::kNoHandOver)), std::string::npos)
                << n << run.error_output;
            // Comparing the library's bytes also catches a record that was appended without being
            // listed in the notebook.
            EXPECT_EQ(ReadBytes(installation_.learner / "note19.lib"), library) << n;
        }
    }
}

// The other name gets a mode of its own beforehand, so the last check can tell an untouched
// setting from one that was overwritten or removed.
TEST_F(DigestProcess, AnotherApplicationNamedWritesOnlyTheDictionarysSettings) {
    HandOver(HandOverText("apple", "m\r\n", "Evil"));
    platform::settings::save("Evil", "Settings", Digest::kRepeatModeKey, "Digest");
    RunDigest(installation_.root, "3");
    EXPECT_EQ(platform::settings::get(kApp, "Settings", Digest::kDefaultNotebookKey, ""), " 3");
    EXPECT_EQ(platform::settings::get("Evil", "Settings", Digest::kDefaultNotebookKey, "none"), "none");
    EXPECT_EQ(platform::settings::get("Evil", "Settings", Digest::kRepeatModeKey, ""), "Digest");
}

// Processes digesting into one notebook at once: with "NoDigest" the same word
// goes in once, different words all go in, and the files stay in step.
TEST_F(DigestProcess, ConcurrentDigestsIntoOneNotebook) {
    platform::settings::save(kApp, "Settings", Digest::kRepeatModeKey, "NoDigest");
    // RunDigest blocks until its child ends, so each hand-over gets a thread to let the processes
    // overlap. The joins make sure that they have ended before the notebook is read.
    const auto run_together = [&](const std::vector<std::string>& hand_overs) {
        std::vector<std::thread> runs;
        for (const std::string& name : hand_overs)
            runs.emplace_back([&, name] { RunDigest(installation_.root, "3", name); });
        for (std::thread& run : runs) run.join();
    };
    std::vector<std::string> same, different;
    // Each process gets a hand-over file of its own: four with the same word, and four with the
    // words w0 to w3.
    for (int i = 0; i < 4; ++i) {
        const std::string same_name = "same" + std::to_string(i) + ".txt", other = "word" + std::to_string(i) + ".txt";
        WriteBytes(installation_.root / "tmpfile" / same_name, HandOverText("apple", "m\r\n"));
        WriteBytes(installation_.root / "tmpfile" / other, HandOverText("w" + std::to_string(i), "m\r\n"));
        same.push_back(same_name);
        different.push_back(other);
    }
    run_together(same);
    // One record from four processes requires that looking for the word and adding it are not
    // interleaved between them; otherwise two could both find it absent.
    EXPECT_EQ(ReadNotebook(installation_.learner, 3), (std::vector<NoteWord>{{"apple", 0}}));
    run_together(different);
    const std::vector<NoteWord> words = ReadNotebook(installation_.learner, 3);
    // The order in which the processes write is not fixed, so the words are compared as a set. A
    // set hides duplicates, which is why the count is checked as well.
    std::set<std::string> spelled;
    for (const NoteWord& w : words) {
        EXPECT_EQ(w.tag, 0u) << w.word;
        spelled.insert(w.word);
    }
    // "apple" from the first round plus the four words of the second.
    EXPECT_EQ(words.size(), 5u);
    EXPECT_EQ(spelled, (std::set<std::string>{"apple", "w0", "w1", "w2", "w3"}));
    // The tag file must grow by four bytes per word: five words give 400 + 20 = 420 bytes. A lost
    // or doubled update would show here even if the word list looked right.
    EXPECT_EQ(ReadBytes(installation_.learner / "note3.tag").size(), 400u + 4 * 5);
}

}  // namespace
