// A learner browses the first words of a book on the demo installation with
// every sound on, through the null sound device (which takes each sound for its
// real length): what the players were given, in order, with each sound's length,
// goes to "browse-sounds.txt" under the test's home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QPointer>
#include <QtTest/QTest>

#include "learning-data/caddock/records/page_records.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/audio/wav.h"
#include "platform/clock/clock.h"
#include "platform/notify/recorder.h"
#include "platform/paths/paths.h"
#include "programs/common/detail.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/practice/browse_form.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_form.h"
#include "test-support/learner/demo_learner.h"
#include "test-support/qt/application.h"
#include "window-kit/skin_root.h"

namespace {

namespace fs = std::filesystem;

using qt_test::Application;

// The program's sounds, noting each sound a player was given and its length.
class HeardSounds : public practice::BrowseSounds {
public:
    // Null until the test points it at the window, which can only happen once the window exists,
    // because BrowseForm takes this object in its constructor. inner() and Note() both go through
    // it, so it has to be set before the first sound call.
    BrowseForm* form = nullptr;
    std::vector<std::string> heard;

    bool AudioReady() override { return inner().AudioReady(); }
    // The program's own sounds do the work and their answer goes back unchanged, so the window
    // behaves as it would without the recorder. The note comes after the call because it reads the
    // file name the player holds by then.
    int PlayWord(practice::BrowsePlayer player, const std::string& word) override {
        const int played = inner().PlayWord(player, word);
        Note(played, player, "word " + word);
        return played;
    }
    // No player is passed for a meaning, so its file is looked up on the browse player.
    int PlayMeaning(const std::string& word) override {
        const int played = inner().PlayMeaning(word);
        Note(played, practice::BrowsePlayer::Browse, "meaning " + word);
        return played;
    }
    // The sentence text stays out of the line; the file name and the length are what is kept of
    // it.
    int PlaySentence(practice::BrowsePlayer player, const std::string& sentence) override {
        const int played = inner().PlaySentence(player, sentence);
        Note(played, player, "sentence");
        return played;
    }
    // The yes or no answer is turned into 1 or 0 because Note() lets only a 1 through.
    bool PlayFile(const std::string& file) override {
        const bool played = inner().PlayFile(file);
        Note(played ? 1 : 0, practice::BrowsePlayer::Browse, "letter");
        return played;
    }
    // A repeat gets a line of its own. The checks at the end find the start of each word by a
    // "word" line with "again" right after it.
    bool PlayAgain() override {
        const bool played = inner().PlayAgain();
        Note(played ? 1 : 0, practice::BrowsePlayer::Browse, "again");
        return played;
    }
    // Noted before the call and without a length, since no player file is read for speech.
    void Speak(const std::string& text) override {
        heard.push_back("speak " + text);
        inner().Speak(text);
    }
    bool Speaking() override { return inner().Speaking(); }
    void StopSpeaking() override { inner().StopSpeaking(); }
    void Close(practice::BrowsePlayer player) override { inner().Close(player); }
    void Reset(practice::BrowsePlayer player) override { inner().Reset(player); }
    bool FileExists(const std::string& path) override { return inner().FileExists(path); }

private:
    practice::BrowseSounds& inner() { return form->ProgramSounds(); }
    // Adds a line only for the answer 1. It then reads the player's file a second time from disk
    // to work out how long it lasts, so the file must still be there when the play call returns.
    void Note(int played, practice::BrowsePlayer player, const std::string& what) {
        if (played != 1) return;
        // Each player has a control of its own, and the file name has to come from the one that
        // was given the sound.
        MediaControl& control =
            player == practice::BrowsePlayer::Browse ? form->BrowsePlayerControl() : form->NormalPlayerControl();
        platform::WavPcmFormat format;
        std::vector<std::uint8_t> samples;
        // Stays -1 when the file can't be read or gives no byte rate, and the test looks for " -1
        // ms" in each line to catch that.
        int ms = -1;
        // The rate is checked before it is divided by. The length is the sample bytes times 1000
        // over the bytes per second: 44100 bytes at 88200 a second give 500 ms.
        if (platform::read_wav_file(platform::resolve_path(control.FileName()), format, samples) &&
            format.avg_bytes_per_sec > 0)
            ms = static_cast<int>(samples.size() * 1000 / format.avg_bytes_per_sec);
        const std::string name = fs::path(platform::resolve_path(control.FileName())).filename().string();
        heard.push_back(what + " " + name + " " + std::to_string(ms) + " ms");
    }
};

TEST(BrowseDemo, ALearnerBrowsesThreeWordsWithTheirSounds) {
    Application();
    test_learner::PictureLearner demo;
    ASSERT_NO_FATAL_FAILURE(test_learner::OpenPictureLearner(demo));
    // A skip inside the helper ends only the helper, and the check above stops for fatal failures
    // alone, so the test has to leave by itself.
    if (IsSkipped()) return;
    const auto& [home, root, skin] = demo;
    // The dictionaries are opened with the installation root as current folder; the browse then
    // runs from the learner's folder, set just after.
    fs::current_path(root);
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    fs::current_path(root / "ann.KVR");
    for (const char* key : {"HintNewWords", "HintReviewForm"})  // the review window's tips stay away
        ProgramSettings::Save("kalvo", "ann.KVR", key, "0");
    KalvoGlobals::AudioReady = 1;
    KalvoGlobals::SpeechReady = kalvoCmSound::InitSpeech();  // espeak-ng, as the program sets it up
    ASSERT_NE(kalvoCmSound::FindWordSoundFolder(), 0);
    kalvoCmSound::FindSentenceSoundFolder();

    const int pages = caddock::vcGetBookPageNumAndOpenPageFile("1b0");
    caddock::vcClosePageTagFile();
    ASSERT_GT(pages, 1);
    caddock::fixtures::LearnerBook records;
    // The index takes 4 bytes an entry, so its size gives the number of tags: 4000 bytes make 1000
    // tags.
    records.tags.assign(fs::file_size(root / "bdclib" / "1b0") / 4, 0);  // a word tag per index entry
    records.pages.assign(static_cast<std::size_t>(pages), caddock::PageTag{});
    ASSERT_TRUE(caddock::fixtures::write_learner_book((root / "ann.KVR").string(), "1b0", records));
    KalvoGlobals::CurBook = "1b0";
    KalvoGlobals::CurBookTitle = "1b0";
    KalvoGlobals::IsFirstLearning = 0;
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::UnitMode = 0;
    KalvoGlobals::GroupFirstPage = KalvoGlobals::GroupLastPage = -1;
    KalvoGlobals::ChosenPages = {0};
    KalvoGlobals::ChosenUnits = {0};  // the book has units: its first one
    // A word tick (117 ms) longer than the sound tick (100 ms): the sound ticks must not hold it back.
    cmKalvoCommon::SaveUserSetting("BrowseInterval", "3500");
    cmKalvoCommon::SaveUserSetting("BrowseWordPlayTimes", "1");  // each word twice

    QPointer<ReviewForm> review = new ReviewForm();
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    ASSERT_GE(review->Session().ReviewWordCount(), 3);
    ASSERT_GE(review->Session().ReviewWords().size(), 3u);
    ASSERT_GE(review->Session().BookIndex().size(), 3u);
    // Limits the browse to three words, the number counted at the end. The checks above make sure
    // the review holds at least that many.
    KalvoGlobals::RangeWordCount = 3;
    HeardSounds sounds;
    QPointer<BrowseForm> browse = new BrowseForm(*review, &sounds);
    sounds.form = browse;
    browse->show();
    // Three words with their sounds and 3.5 s each after them, then the question.
    bool asked = false;
    // False means No, so the browse closes after a single pass instead of starting over.
    BrowseForm::ask_again = [&] {
        asked = true;
        return false;
    };
    // Polls until the letters are being spelled, so that the picture shows the window in the
    // middle of a word.
    QTRY_VERIFY_WITH_TIMEOUT(browse->Core().sound_stage() == 2, 10000);  // spelling the first word
    browse->grab().save(QString::fromStdString((home / "browse-demo.png").string()));
    // Up to 1200 waits of 50 ms, a minute in all. qWait keeps the event loop running, and the
    // window's timers and players need that to move on.
    for (int waited = 0; !asked && waited < 60000; waited += 50) QTest::qWait(50);
    // The message carries the whole state of the browse, so a run that gets stuck shows at which
    // step it stopped and what it was waiting for.
    ASSERT_TRUE(asked) << "stage " << browse->Core().sound_stage() << " playing " << browse->Core().playing()
                       << " speaking " << browse->Core().speaking() << " wait " << int(browse->Core().wait())
                       << " position " << browse->Core().position() << " timer " << browse->Core().word_timer_on()
                       << " sounds " << sounds.heard.size() << " last " << (sounds.heard.empty() ? "" : sounds.heard.back());
    // The window deletes itself after the No, and the QPointer turns null when it does.
    QTRY_VERIFY_WITH_TIMEOUT(browse.isNull(), 3000);

    // Written before the checks, so the list is there to read even when one of them fails.
    std::ofstream out(home / "browse-sounds.txt");
    for (const std::string& line : sounds.heard) out << line << "\n";
    // Each word: twice, one letter sound per character (the last letter from its
    // "2" file, anything but a letter from "blank.wav"), once more, then its meaning.
    int words = 0;
    // Stops one short of the end because each step also looks at the following line. The later
    // "word" line of the same word is followed by its meaning, not by "again", so it does not
    // start a second group.
    for (std::size_t i = 0; i + 1 < sounds.heard.size(); ++i) {
        const std::string& line = sounds.heard[i];
        EXPECT_EQ(line.find(" -1 ms"), std::string::npos) << line;
        if (!line.starts_with("word ") || !sounds.heard[i + 1].starts_with("again")) continue;
        ++words;
        // Takes the text between "word " and the next space: in "word cat x.wav 500 ms" that space
        // is at 8, so 3 characters from 5 give "cat".
        const std::string word = line.substr(5, line.find(' ', 5) - 5);
        for (std::size_t k = 0; k < word.size(); ++k) {
            const char c = word[k];
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            // For "cat" the files are c1, a1 and t2. The letter keeps its case in the name.
            const std::string file = letter ? std::string(1, c) + (k + 1 == word.size() ? "2" : "1") : "blank";
            // With the word at i and "again" at i + 1, letter k is at i + 2 + k. The check ends
            // the test before an index past the list is used.
            ASSERT_LT(i + 2 + k, sounds.heard.size());
            EXPECT_TRUE(sounds.heard[i + 2 + k].starts_with("letter " + file + ".wav ")) << sounds.heard[i + 2 + k];
        }
        ASSERT_LT(i + 3 + word.size(), sounds.heard.size());
        // After the letters of "cat", from i + 2 to i + 4, the word comes again at i + 5 and its
        // meaning at i + 6.
        EXPECT_EQ(sounds.heard[i + 2 + word.size()].substr(0, line.find(' ', 5)), "word " + word);
        EXPECT_TRUE(sounds.heard[i + 3 + word.size()].starts_with("meaning " + word)) << sounds.heard[i + 3 + word.size()];
    }
    // Also fails when no group was found at all, in which case the loop would have checked no
    // letters.
    EXPECT_EQ(words, 3);
    {
        // Answers No to what the review window may ask while it is being deleted; the block keeps
        // the recorder to just that time.
        platform::NoticeRecorder no(platform::kAnswerNo);
        delete review.data();
    }
    // Closed only after both windows are gone.
    Detail::CloseDetailDictionaries();
    fs::current_path(home);
}

}  // namespace
