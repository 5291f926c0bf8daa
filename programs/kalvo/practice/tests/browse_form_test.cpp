// BrowseForm from the review window's "btBrowse" over a small book with a notes
// database and a dictionary with example sentences: keys by focus, notes kept
// at word changes and at the closing, the sentence line and the detail tabs, the
// end of the range, the stored options, and a screenshot of the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest/QTest>

#include "common/dictwriter/dictwriter.h"
#include "learning-data/caddock/records/word_tags.h"
#include "programs/common/detail.h"
#include "programs/common/message_box_form.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/practice/browse_form.h"
#include "programs/kalvo/review/single_digest_form.h"
#include "programs/kalvo/practice/tests/drill_window.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/control_identity.h"

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

std::string Setting(const char* key, const char* fallback = "?") { return cmKalvoCommon::GetUserSetting(key, fallback); }

void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Gives each test a small installation with a studied book, an empty notes database and a
// dictionary. The browse runs over seven words, word00000 to word00006, and the tests count their
// steps by that.
struct BrowseWindow : ::testing::Test {
    void SetUp() override {
        Application();
        at = MakeReviewInstallation("browse");
        WriteBookOfPages(at, "1b0", 14, 2, {1, 1, 1, 1, 1, 1, 1});
        StudyBook("1b0", 0, {0, 1});
        WriteDictionary();
        std::string error;
        ASSERT_TRUE(usernote::CreateEmptyDatabase((at.root / "usernote.mdb").string(), error)) << error;
        usernote::NotesUnavailable = 0;
        // No sound in these tests: they are about keys, notes and settings.
        KalvoGlobals::AudioReady = 0;
        // A minute a word: nothing moves on by itself while a test steps.
        cmKalvoCommon::SaveUserSetting("BrowseInterval", "60000");
        // The hook is static and outlives a test, so it is cleared both before and after each one.
        // With none set, the window shows its own question box.
        BrowseForm::ask_again = nullptr;
    }
    void TearDown() override {
        Detail::CloseDetailDictionaries();
        BrowseForm::ask_again = nullptr;
    }
    // word00000 has sentences and a meaning; word00001 is in no dictionary.
    void WriteDictionary() {
        const fs::path dictlib = at.root / "dictlib";
        fs::create_directories(dictlib);
        std::vector<dictwriter::WordEntry> words(1);
        const std::vector<std::string> meaning = {"n." + Gbk("词一")};
        words[0].word = "word00000";
        // Sections 0 and 2 are the ones filled, and the tabs test finds just tabs 0 and 2 of those
        // it names enabled.
        words[0].sections[0] = dictwriter::meaning_section("w3:d", meaning);
        const std::vector<dictwriter::Example> examples = {{"The word00000 is first.", Gbk("第一个词。"), true}};
        words[0].sections[2] = dictwriter::example_section(examples);
        std::string error;
        ASSERT_TRUE(dictwriter::write_word_dictionary((dictlib / "sorvec.idx").string(),
                                                      (dictlib / "sorvec.lib").string(), words, error))
            << error;
        // Has no entries, but its two files are written so that they are in place when the
        // dictionaries are opened.
        ASSERT_TRUE(dictwriter::write_exp_dictionary((dictlib / "sorvexp.idx").string(),
                                                     (dictlib / "sorvexp.lib").string(), {}, error))
            << error;
        // The dictionaries are opened with the installation root as current folder, and the
        // earlier folder is restored afterwards. Closing first drops what an earlier opening left.
        const fs::path back = fs::current_path();
        fs::current_path(at.root);
        Detail::CloseDetailDictionaries();
        ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
        fs::current_path(back);
    }
    // Opens the browse over the first page; the first word is on show.
    QPointer<BrowseForm> Open(ReviewForm* review) {
        QPointer<BrowseForm> browse = OpenFromReview<BrowseForm>(review, "btBrowse");
        // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and can't be used in
        // a function that returns one. The caller checks the pointer again.
        EXPECT_NE(browse, nullptr);
        if (!browse) return browse;
        // Polls every 20 ms for up to 3 seconds until the wait before the first word is over. The
        // pointer is tested each time because the window could be gone by then.
        for (int waited = 0; waited < 3000 && browse && browse->Core().position() != 0; waited += 20) QTest::qWait(20);
        EXPECT_EQ(browse->Core().position(), 0);
        return browse;
    }
    ReviewInstallation at;
};

TEST_F(BrowseWindow, KeysByFocusSpellingAndTheScreenshot) {
    OpenReview review;
    QPointer<BrowseForm> browse = Open(review.form);
    ASSERT_NE(browse, nullptr);
    EXPECT_FALSE(review->isVisible());
    auto* status = qobject_cast<QLabel*>(window_kit::controlByIndex(browse, "lbStatus", 0));
    ASSERT_NE(status, nullptr);
    // One of seven words has been shown, which leaves six, and the stored 60000 ms appear as 60
    // seconds.
    EXPECT_EQ(status->text(), Utf8("已浏览  1 词 | 还有  6 词 | 单词间隔：60 秒"));
    EXPECT_EQ(KalvoGlobals::BrowseWordCount, 7);
    EXPECT_EQ(KalvoGlobals::CurBrowseRecord, browse->Core().record());
    EXPECT_EQ(browse->SampleLine()->text(), Utf8("The word00000 is first."));
    EXPECT_EQ(window_kit::controlByIndex(browse, "btFunction", 2)->toolTip(), Utf8("上一单词"));
    browse->grab().save(QString::fromLocal8Bit(std::getenv("HOME")) + "/browse.png");

    // "4" in the spelling box sets the degree and types nothing.
    browse->SpellBox()->setFocus();
    Key(browse->SpellBox(), Qt::Key_4);
    EXPECT_EQ(browse->Core().degree(), 4);
    EXPECT_TRUE(browse->SpellBox()->text().isEmpty());
    Key(browse->SpellBox(), Qt::Key_Up);
    // From 4 the first Up gives 5 and the second changes nothing: 5 is the highest degree.
    Key(browse->SpellBox(), Qt::Key_Up);
    EXPECT_EQ(browse->Core().degree(), 5);
    // In the note box it is typed, and the degree stays.
    browse->NoteBox()->setFocus();
    QTest::mouseClick(browse->NoteBox()->viewport(), Qt::LeftButton);  // the prompt goes
    Key(browse->NoteBox(), Qt::Key_4);
    // In the note box Down is left to the editor, so the degree stays at 5.
    Key(browse->NoteBox(), Qt::Key_Down);
    EXPECT_EQ(browse->NoteBox()->toPlainText(), "4");
    EXPECT_EQ(browse->Core().degree(), 5);
    Key(browse->NoteBox(), Qt::Key_PageDown);  // paging works from the note box too
    EXPECT_EQ(browse->Core().position(), 1);
    // The page change stored the note under the word being left, not the one now on show. "none"
    // tells a missing note from an empty one.
    EXPECT_EQ(usernote::SharedNotes().LookUp("word00000").value_or("none"), "4");

    // Enter in the spelling box: the right word empties it, a wrong one is selected.
    browse->SpellBox()->setFocus();
    // The word on show is word00001, so capitals don't count against the answer.
    browse->SpellBox()->setText("WORD00001");
    Key(browse->SpellBox(), Qt::Key_Return);
    EXPECT_TRUE(browse->SpellBox()->text().isEmpty());
    // One digit short of the right word. Selected text is replaced by the next typing.
    browse->SpellBox()->setText("word0000");
    Key(browse->SpellBox(), Qt::Key_Return);
    EXPECT_EQ(browse->SpellBox()->selectedText(), "word0000");

    // Home and End change the speed outside the note box.
    Key(browse->SpellBox(), Qt::Key_Home);
    // One press takes 500 ms off: 60000 becomes 59500.
    EXPECT_EQ(browse->Core().interval(), 59500);
    Key(browse->SpellBox(), Qt::Key_Insert);  // the word timer off, the buttons unchanged
    EXPECT_FALSE(browse->Core().word_timer_on());
    EXPECT_FALSE(browse->Core().paused());

    browse->Exit_click();
    QTRY_VERIFY_WITH_TIMEOUT(browse.isNull(), 3000);
    EXPECT_TRUE(review->isVisible());
    // The first word's tag comes right after the header. It holds the 5 set while that word was on
    // show, read here after the browse has closed.
    EXPECT_EQ(caddock::vcGetPriority(review->Session().WordTags()[caddock::WordTagLayout::kHeaderWords]), 5);
    EXPECT_EQ(Setting("BrowseInterval"), "59500");
}

TEST_F(BrowseWindow, NotesKeptAtWordChangesAndAtTheClosing) {
    {
        // The block ends the test's own use of the database before the window starts working with
        // the same file.
        usernote::NotesDatabase notes;
        ASSERT_TRUE(notes.Open((at.root / "usernote.mdb").string()));
        ASSERT_TRUE(notes.Put("word00001", "old note"));
    }
    OpenReview review;
    QPointer<BrowseForm> browse = Open(review.form);
    ASSERT_NE(browse, nullptr);
    // The prompt is real text in the box, so the window must tell it from a note the learner
    // typed; the next step checks that it is not stored.
    EXPECT_EQ(browse->NoteBox()->toPlainText(), Utf8("   当前单词无批注。请点击此处添加批注。"));
    browse->NextWord_click();  // the prompt left alone: nothing stored
    EXPECT_FALSE(usernote::SharedNotes().LookUp("word00000").has_value());

    EXPECT_EQ(browse->NoteBox()->toPlainText(), "old note");
    browse->NoteBox()->setPlainText("");
    browse->NextWord_click();  // a cleared note is deleted
    EXPECT_FALSE(usernote::SharedNotes().LookUp("word00001").has_value());

    browse->NoteBox()->setPlainText(Utf8("第二行\n注"));
    browse->NextWord_click();
    EXPECT_TRUE(browse->Core().note_saved());
    // The note is stored in GBK with "\r\n" line ends, while the box holds Unicode text with "\n".
    EXPECT_EQ(usernote::SharedNotes().LookUp("word00002").value_or(""), Gbk("第二行\r\n注"));
    // An edit after a change that stored a note is kept at the closing too.
    browse->NoteBox()->setPlainText("n3");
    browse->btWinClose_click();
    QTRY_VERIFY_WITH_TIMEOUT(browse.isNull(), 3000);
    EXPECT_EQ(usernote::SharedNotes().LookUp("word00003").value_or(""), "n3");
}

TEST_F(BrowseWindow, TheRangeEndsWithAQuestionOrLoops) {
    OpenReview review;
    int asked = 0;
    bool answer = true;
    // Both locals are captured by reference, so changing answer further down changes what the next
    // question gets.
    BrowseForm::ask_again = [&] {
        ++asked;
        return answer;
    };
    QPointer<BrowseForm> browse = Open(review.form);
    ASSERT_NE(browse, nullptr);
    // Six steps reach the last word and the seventh goes past it, which ends the range.
    for (int i = 0; i < 7; ++i) browse->NextWord_click();
    // Waits with the event loop running, as the question need not have come by the time the last
    // step returns.
    QTRY_COMPARE_WITH_TIMEOUT(asked, 1, 2000);
    EXPECT_EQ(browse->Core().position(), 0);  // Yes: the first word again
    EXPECT_TRUE(browse->Core().word_timer_on());

    // With the loop on, the next pass starts without a question.
    QTest::mouseClick(window_kit::controlByIndex(browse, "ImgCheckbox", 6), Qt::LeftButton);
    EXPECT_TRUE(browse->Core().options().auto_next_loop);
    // No wait is needed here: with the loop on, the seventh step itself goes back to the first
    // word.
    for (int i = 0; i < 7; ++i) browse->NextWord_click();
    EXPECT_EQ(browse->Core().position(), 0);
    EXPECT_EQ(asked, 1);

    // A second click on the same box turns the loop off again, so the next end asks.
    QTest::mouseClick(window_kit::controlByIndex(browse, "ImgCheckbox", 6), Qt::LeftButton);
    answer = false;
    for (int i = 0; i < 7; ++i) browse->NextWord_click();
    QTRY_VERIFY_WITH_TIMEOUT(browse.isNull(), 3000);  // No: the window closes
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(review->isVisible());
}

TEST_F(BrowseWindow, TheEndQuestionIsAnsweredYesOrNo) {
    OpenReview review;
    BrowseForm::ask_again = nullptr;  // the program's own box
    QPointer<BrowseForm> browse = Open(review.form);
    ASSERT_NE(browse, nullptr);
    QString asked;
    // Both start as the opposite of what is expected, so the test fails if the box never appears.
    bool yes_no = false, ok_cancel = true;
    // Has to be running before the range ends, because the box blocks in a loop of its own until a
    // button is clicked. It looks every 5 ms.
    qt_test::ModalWatch<lgMsgBoxForm> poll([&](lgMsgBoxForm* box) {
        // Once the texts have been read the box has been dealt with, and later looks leave it
        // alone.
        if (!asked.isEmpty()) return;
        asked += qt_test::LabelTexts(box);
        yes_no = ButtonShown(box, "btYes") && ButtonShown(box, "btNo");
        ok_cancel = ButtonShown(box, "btOk") || ButtonShown(box, "btCancel");
        Save(box, "browse-again.png");
        ClickButton(box, "btNo");
    }, std::chrono::milliseconds(5));
    for (int i = 0; i < 7; ++i) browse->NextWord_click();
    QTRY_VERIFY_WITH_TIMEOUT(browse.isNull(), 3000);  // No: the window closes
    poll.Stop();
    EXPECT_TRUE(asked.contains(QString::fromUtf8("自动浏览结束.再来一次吗？")));
    EXPECT_TRUE(yes_no);
    EXPECT_FALSE(ok_cancel);
}

TEST_F(BrowseWindow, SentenceLineAndDetailTabs) {
    OpenReview review;
    QPointer<BrowseForm> browse = Open(review.form);
    ASSERT_NE(browse, nullptr);
    EXPECT_TRUE(browse->TabEnabled(0));
    EXPECT_TRUE(browse->TabEnabled(2));
    EXPECT_FALSE(browse->TabEnabled(3));  // no phrases
    QLabel* line = browse->SampleLine();
    // Each click switches the line between the sentence and its translation.
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_EQ(line->text(), Utf8("第一个词。"));
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_EQ(line->text(), Utf8("The word00000 is first."));
    EXPECT_EQ(BrowseForm::SelectedTab(), 2);  // the sentences from the second word on

    // word00001 is in no dictionary, so what the first word showed must be cleared; a click on the
    // empty line must not bring it back.
    browse->NextWord_click();  // no entry: no sentence, every tab off
    EXPECT_TRUE(line->text().isEmpty());
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_TRUE(line->text().isEmpty());
    for (int tab = 0; tab < 7; ++tab) EXPECT_FALSE(browse->TabEnabled(tab)) << tab;
    // Page files of their own, gone once shown.
    for (const auto& entry : fs::directory_iterator(at.root / "tmpfile"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("tmpdetail")) << entry.path();
    browse->Exit_click();
    QTRY_VERIFY_WITH_TIMEOUT(browse.isNull(), 3000);
}

TEST_F(BrowseWindow, DigestHoldsTheWordTimer) {
    OpenReview review;
    QPointer<BrowseForm> browse = Open(review.form);
    ASSERT_NE(browse, nullptr);
    ASSERT_TRUE(browse->Core().word_timer_on());
    bool held = false;
    // Set up before the click, since Digest_click() does not return until the dialog is closed.
    // The timer is read while the dialog is open, the only time it should be off.
    WhenModal([&](QWidget* modal) {
        held = !browse->Core().word_timer_on();
        auto* digest = qobject_cast<SingleDigestForm*>(modal);
        ASSERT_NE(digest, nullptr);
        digest->btCancel_click();
    });
    browse->Digest_click();
    EXPECT_TRUE(held);
    // The timer was running before the dialog, so it runs again after it.
    EXPECT_TRUE(browse->Core().word_timer_on());
    browse->Exit_click();
    QTRY_VERIFY_WITH_TIMEOUT(browse.isNull(), 3000);
}

TEST_F(BrowseWindow, ClosingDuringTheFirstWaitLeavesNothingRunning) {
    OpenReview review;
    // Opened without Open(), which would wait until the first word is on show and so miss the
    // state tested here.
    QPointer<BrowseForm> browse = OpenFromReview<BrowseForm>(review.form, "btBrowse");
    ASSERT_NE(browse, nullptr);
    ASSERT_EQ(browse->Core().wait(), practice::BrowseWait::BeforeFirstWord);
    browse->NoteBox()->setPlainText("typed before any word");
    QTest::keyClick(browse, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(browse.isNull(), 3000);
    // Gives a timer left over from the closed window time to fire while the test is still running.
    QTest::qWait(500);  // past the wait: nothing of it runs
    EXPECT_TRUE(review->isVisible());
    // Still -1 because no word was ever shown. For the same reason the typed text has no word to
    // belong to, and it must not land on the first one.
    EXPECT_EQ(KalvoGlobals::CurBrowseRecord, -1);
    EXPECT_FALSE(usernote::SharedNotes().LookUp("word00000").has_value());
}

TEST_F(BrowseWindow, TheSevenOptionsRoundTrip) {
    // Covers the forms a stored switch can take: "0" is off, while "-1" and "5" are both on. "abc"
    // is there to test an interval that is not a number.
    const std::pair<const char*, const char*> stored[] = {
        {"BrowseWordSound", "0"},  {"BrowseSpellSound", "-1"}, {"BrowseMeanSound", "5"},
        {"BrowseSentenceSound", "0"}, {"BrowseDelayMean", "-1"}, {"BrowseUppercase", "0"},
        {"BrowseAutoNextLoop", "-1"}, {"AutoNextLoop", "0"}, {"BrowseInterval", "abc"}, {"BrowseWordPlayTimes", "3"}};
    // Stored before the windows open, because the browse takes its options from the settings when
    // it starts.
    for (auto [key, value] : stored) cmKalvoCommon::SaveUserSetting(key, value);
    OpenReview review;
    QPointer<BrowseForm> browse = Open(review.form);
    ASSERT_NE(browse, nullptr);
    const practice::BrowseOptions& options = browse->Core().options();
    EXPECT_FALSE(options.word_sound);
    EXPECT_TRUE(options.spell_sound);
    EXPECT_TRUE(options.mean_sound);
    EXPECT_FALSE(options.sentence_sound);
    EXPECT_TRUE(options.delay_mean);
    EXPECT_FALSE(options.uppercase);
    EXPECT_FALSE(options.auto_next_loop);  // "AutoNextLoop" decides
    // "abc" can't be used, so the interval falls back to 4000 ms.
    EXPECT_EQ(browse->Core().interval(), 4000);
    // A thirtieth of the interval: 4000 / 30 is 133.3, kept as 133.
    EXPECT_EQ(browse->Core().tick_interval(), 133);
    EXPECT_EQ(browse->PlayTimesList()->currentIndex(), 3);
    // The setting holds the place in the list, counted from 0, so a stored 3 means four plays.
    EXPECT_EQ(browse->Core().play_times(), 4);

    QTest::mouseClick(window_kit::controlByIndex(browse, "ImgCheckbox", 4), Qt::LeftButton);  // WordSound
    EXPECT_TRUE(browse->Core().options().word_sound);
    QTest::mouseClick(window_kit::controlByIndex(browse, "ImgCheckbox", 0), Qt::LeftButton);  // Uppercase
    EXPECT_TRUE(browse->Core().options().uppercase);
    browse->Exit_click();
    QTRY_VERIFY_WITH_TIMEOUT(browse.isNull(), 3000);
    // Switches that are on are written as "-1", so the "5" comes back changed.
    // "BrowseAutoNextLoop" goes from "-1" to "0" because the loop in use was off, and "abc" is
    // replaced by the 4000 that was used.
    const std::pair<const char*, const char*> written[] = {
        {"BrowseWordSound", "-1"},  {"BrowseSpellSound", "-1"}, {"BrowseMeanSound", "-1"},
        {"BrowseSentenceSound", "0"}, {"BrowseDelayMean", "-1"}, {"BrowseUppercase", "-1"},
        {"BrowseAutoNextLoop", "0"}, {"AutoNextLoop", "0"}, {"BrowseInterval", "4000"}, {"BrowseWordPlayTimes", "3"}};
    for (auto [key, value] : written) EXPECT_EQ(Setting(key), value) << key;
}

}  // namespace
