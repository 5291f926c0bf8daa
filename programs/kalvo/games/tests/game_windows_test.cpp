// The games' windows on small books: the hub's checks of Begin, the falling-words
// window driven by keys, clicks and ticks up to its boards, the memory-match
// window up to a broken record, and the library failure. Pictures of every
// window go under the test's home ("games/*.png").
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include "learning-data/caddock/records/book_library.h"
#include "platform/settings/settings.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/tests/other_learner.h"
#include "programs/kalvo/games/game_forms.h"
#include "programs/kalvo/games/game_messages.h"
#include "programs/kalvo/practice/practice_forms.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/control_identity.h"
#include "window-kit/tables/skin_tables.h"

namespace {

namespace M = GameMessages;
namespace G = KalvoGameMain;

// HOME has to be set, since the path is built straight from it. A folder that already exists is no
// error.
fs::path Pictures() {
    const fs::path folder = fs::path(std::getenv("HOME")) / "games";
    fs::create_directories(folder);
    return folder;
}

// Pending events run first so that layout and painting are done before the grab. The picture is
// compared with nothing; the test fails just when it cannot be written.
void Save(QWidget* window, const char* name) {
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QString::fromStdString((Pictures() / name).string())));
}

// Starting at 100 keeps the words seven letters long, which the pixel sums in the mouse test rely
// on. Meanings repeat after eight: word108 has that of word100.
std::vector<std::pair<std::string, std::string>> Words(int count) {
    static const char* const meanings[] = {"n. 苹果；果实", "v. 放弃；抛弃", "a. 绝对的；完全的", "n. 能力；才能",
                                           "v. 吸收；吸引", "a. 抽象的",     "n. 学院；学会",     "v. 接受；认可"};
    std::vector<std::pair<std::string, std::string>> words;
    for (int i = 0; i < count; ++i) words.push_back({"word" + std::to_string(100 + i), meanings[i % 8]});
    return words;
}

// The hub's hand-over for the book "b1": words 0 to count - 1 in book order.
void HandOver(int count) {
    // Opening returns the number of entries, which sizes the array before the read fills it. The
    // index is closed again so that the book is not left open for the game.
    G::GameBookIndex.assign(static_cast<std::size_t>(caddock::vcOpenBookIdxAndReturnNum("b1")), 0);
    caddock::vcReadBookIndex(G::GameBookIndex);
    caddock::vcCloseBookIdx();
    G::GameBookWordCount = static_cast<std::int32_t>(G::GameBookIndex.size());
    G::GameWords.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) G::GameWords[static_cast<std::size_t>(i)] = i;
    // The second element holds a game's score, so it starts from 0 and no earlier test's result
    // shows through.
    G::GameWordCount = {count, 0};
}

// A book "b1" of `count` words as the hub hands it over, on an installation of that name.
ReviewInstallation HandedOverBook(const char* name, int count) {
    // The order matters: the installation first, then the book's words in it, then the book
    // chosen, and the hand-over last, because it reads that book back.
    ReviewInstallation at = MakeReviewInstallation(name);
    Application();
    WriteWords(at, "b1", Words(count), {});
    StudyBook("b1", 0);
    HandOver(count);
    return at;
}

// The windows' timers off while a test sends the ticks itself, on again after it.
struct TimersOff {
    // The flag is shared by all game windows. The tests set it before loading one, and the
    // destructor puts it back even when a failed ASSERT leaves the test early.
    TimersOff() { GameWindow::run_timers = false; }
    ~TimersOff() { GameWindow::run_timers = true; }
};

std::vector<std::string> Texts(const platform::NoticeRecorder& notices) {
    std::vector<std::string> texts;
    for (const platform::Notice& notice : notices.notices) texts.push_back(notice.text);
    return texts;
}

// Lets the queued boards come: answers the first modal window that opens, within a second.
int AnswerNextModal(std::function<void(QWidget*)> answer) {
    // Returns 1 when a modal window was answered and 0 when none came, so a caller can also use it
    // to show that nothing opened.
    int answered = 0;
    qt_test::ModalWatch<> poll([&](QWidget* modal) {
        if (answered == 0) {
            // Counted before the answer runs: an answer may call Save, which processes events, and
            // the poll could then fire again for the same window.
            ++answered;
            answer(modal);
        }
    }, std::chrono::milliseconds(5));
    // 200 waits of 5 ms make up the second. qWait keeps the event loop running, without which
    // neither the poll nor a queued window would get its turn.
    for (int i = 0; i < 200 && answered == 0; ++i) QTest::qWait(5);
    poll.Stop();
    QApplication::processEvents();
    return answered;
}

// The hub needs a selector to be built; one that does nothing is enough because these tests open
// none.
void NoSelector(int, const std::string&, const std::string&, const std::string&) {}

// A key as the typing box gets it (the window looks first).
void Type(StarWarForm* form, const QString& text) {
    QTest::keyClicks(form->TypeBox(), text);
    QTest::keyClick(form->TypeBox(), Qt::Key_Return);
}

TEST(GameWindows, TheHubStartsAGameWithSixWordsAndRefusesFive) {
    const ReviewInstallation at = MakeReviewInstallation("hub");
    Application();
    // Never learned: the group at the strip's word. Word 6 has degree 3.
    fixtures::LearnerBook records;
    // Six words of degree 0 and one of degree 3, so the range boxes can cut out groups of six and
    // of one.
    records.tags = Degrees(7, {0, 0, 0, 0, 0, 0, 3});
    WriteWords(at, "b1", Words(7), records);
    StudyBook("b1", 0);
    platform::NoticeRecorder notices;
    {
        GameMainForm hub(NoSelector);
        ASSERT_TRUE(hub.Ready());
        EXPECT_EQ(G::GameWordCount[0], 7);
        EXPECT_EQ(hub.Chosen(), games::GameKind::FallingWords);
        hub.show();
        Save(&hub, "GameMainForm.png");
        // 0 to 0: six words, either game starts.
        hub.MaxBox()->setCurrentIndex(0);
        EXPECT_EQ(G::GameWordCount[0], 6);
        for (const char* game : {"StarWar", "Match"}) {
            hub.ChooseGame(game);
            // Clears the Accepted of the round before, so the check below sees this click's
            // result. Accepting hides a dialog, hence the show at the end of the round.
            hub.setResult(0);
            hub.btBegin_Click();
            EXPECT_EQ(hub.result(), QDialog::Accepted) << game;
            hub.show();
        }
        EXPECT_TRUE(notices.notices.empty());
        // 3 to 3: one word, refused with the chosen game's message; the hub stays.
        hub.MaxBox()->setCurrentIndex(3);
        hub.MinBox()->setCurrentIndex(3);
        EXPECT_EQ(G::GameWordCount[0], 1);
        for (const auto& [game, message] : {std::pair{"StarWar", M::kTooFewForFallingWords},
                                            std::pair{"Match", M::kTooFewForMatch}}) {
            notices.notices.clear();
            hub.ChooseGame(game);
            hub.setResult(0);
            hub.btBegin_Click();
            EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(message)}) << game;
            EXPECT_NE(hub.result(), QDialog::Accepted) << game;
            EXPECT_TRUE(hub.isVisible());
        }
        hub.btCancel_click();
        // Cancel drops the arrays the hub filled for the games, so the new hub below cannot live
        // on old ones and has to count the rewritten book's nine words.
        EXPECT_TRUE(G::GameWords.empty());
        EXPECT_TRUE(G::GameBookIndex.empty());
    }
    // A new hub reads the book again.
    WriteWords(at, "b1", Words(9), {});
    GameMainForm again(NoSelector);
    ASSERT_TRUE(again.Ready());
    EXPECT_EQ(G::GameWordCount[0], 9);
    EXPECT_EQ(again.LabelText("lbOpGameType"), QString::fromUtf8("星际拦截"));
}

TEST(GameWindows, AGameWhoseLibraryCannotOpenSaysSoAndOpensNothing) {
    const ReviewInstallation at = HandedOverBook("no-library", 8);
    // Removed after the hand-over, so the hub's arrays are complete and the library alone is
    // missing. Both loads then give null with one notice each.
    fs::remove_all(at.books);
    platform::NoticeRecorder notices;
    EXPECT_EQ(StarWarForm::Load(), nullptr);
    EXPECT_EQ(MatchForm::Load(), nullptr);
    EXPECT_EQ(Texts(notices), (std::vector<std::string>{std::string(M::kLibraryOpenError),
                                                        std::string(M::kLibraryOpenError)}));
}

TEST(GameWindows, FallingWordsArePlayedWithKeysClicksAndTicksToTheirBoards) {
    const ReviewInstallation at = HandedOverBook("falling", 6);
    const TimersOff timers;
    // A QPointer turns null when the window is deleted, which is how the end of this test sees
    // that Exit really destroyed it.
    QPointer<StarWarForm> form = StarWarForm::Load();
    ASSERT_TRUE(form);
    form->show();
    EXPECT_EQ(form->LabelText("lbSpeed"), QString::fromUtf8("游戏速度：普通"));
    Save(form, "StarWarForm.png");

    // ThinkMean by keyboard: the typed word is selected, then its meaning chosen.
    form->btBegin_Click();
    EXPECT_EQ(form->RowText(0), "word100");
    EXPECT_EQ(form->LabelText("pnGoOutWords"), QString::fromUtf8("总词数: 1"));
    // After two steps word100 is in row 2, word101 in row 1 and word102 in row 0.
    form->StepTick();
    form->StepTick();
    Type(form, "  WORD101");
    games::FallingWords& core = form->Core();
    ASSERT_TRUE(core.Choosing());
    // None of these is one of the letters a, s, d or f, so the choice stays open and the window
    // swallows them before the box sees them.
    QTest::keyClicks(form->TypeBox(), "xyz");
    EXPECT_EQ(form->TypeBox()->text(), "") << "letters never reach the box while a choice is pending";
    Save(form, "StarWarForm-choice.png");
    const char right = "asdf"[core.RightChoice()];
    QTest::keyClick(form->TypeBox(), right);
    EXPECT_EQ(core.HitCount(), 1);
    EXPECT_EQ(form->LabelText("pnHit"), QString::fromUtf8("击落： 1"));
    form->ShotTick();
    Save(form, "StarWarForm-missile.png");
    while (core.ShotTimerOn()) form->ShotTick();
    // No more answers: the other five escape; two lives, lost at the third escape.
    int loses = 0;
    QString lose_title;
    // Two steps have run already. At step 7, the tenth in all, word100 is in row 10 and the bar is
    // still full. It escapes on the eleventh, word102 on the thirteenth, and word103 on the
    // fourteenth loses the game.
    for (int step = 0; step < 20 && core.Running(); ++step) {
        form->StepTick();
        if (step == 7) {
            EXPECT_EQ(form->LifeBar(), 100);
        }
    }
    EXPECT_EQ(form->LifeBar(), 0);
    // The window is opened through the event queue, after the tick that lost the game has
    // returned, so it has to be waited for here. Its button is pressed by name through the
    // meta-object.
    loses = AnswerNextModal([&](QWidget* modal) {
        lose_title = QString::fromLatin1(modal->metaObject()->className());
        Save(modal, "LoseForm.png");
        QMetaObject::invokeMethod(modal, "btOk_click");
    });
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(lose_title, "LoseForm");
    EXPECT_TRUE(form->isVisible());

    // Type mode: every word shot; the board comes once, after the last missile.
    form->ChooseMode("Type");
    form->btBegin_Click();
    // Five steps launch the other five words, and word100 is only in row 5, so all six can be
    // shot.
    for (int step = 0; step < 5; ++step) form->StepTick();
    for (int pos = 0; pos < 6; ++pos) Type(form, QString::fromStdString("word" + std::to_string(100 + pos)));
    EXPECT_FALSE(core.Running());
    int boards = 0;
    int score = -1;
    while (core.ShotTimerOn()) form->ShotTick();
    boards = AnswerNextModal([&](QWidget* modal) {
        // With another kind of window the cast gives null and the score stays -1, so the check
        // below would fail.
        if (auto* board = qobject_cast<BoardForm*>(modal)) score = board->Score();
        Save(modal, "BoardForm-falling.png");
        QMetaObject::invokeMethod(modal, "btOk_click");
    });
    EXPECT_EQ(boards, 1);
    // Waits out the full second with no window opening; 0 means that no second board was queued.
    EXPECT_EQ(AnswerNextModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "btOk_click"); }), 0)
        << "one board only";
    EXPECT_EQ(score, 100);
    EXPECT_EQ(G::GameWordCount[1], 100);

    // The speed chooser, cancelled: the step follows the mode at its close.
    form->choose_speed = [&] {
        GameSpeedForm chooser(form);
        chooser.show();
        EXPECT_EQ(chooser.Chosen(), "2");
        chooser.ChooseSpeed("4");
        Save(&chooser, "GameSpeedForm.png");
        chooser.btCancel_click();
    };
    form->btSpeed_click();
    EXPECT_EQ(G::GameSpeed, 2);
    // 1800 is Type at level 2. The mode was changed earlier without touching the step, and closing
    // the chooser brings it up to date although the level is the same.
    EXPECT_EQ(core.StepMs(), 1800);

    // Exit: the window goes and the hub's arrays with it.
    auto hub = std::make_unique<QWidget>();
    QPointer<QWidget> hub_seen = hub.get();
    // The window takes over the hub it was started from, so the hub has to go when the window
    // does.
    form->KeepHub(std::move(hub));
    form->btExit_click();
    QApplication::processEvents();
    // processEvents does not carry out deferred deletions, so they are sent explicitly. Without
    // this both pointers below would still be set.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    EXPECT_FALSE(hub_seen);
}

TEST(GameWindows, TheMouseSelectsAWordOnlyOnItsText) {
    const ReviewInstallation at = HandedOverBook("mouse", 6);
    const TimersOff timers;
    std::unique_ptr<StarWarForm> form(StarWarForm::Load());
    ASSERT_TRUE(form);
    form->show();
    form->TickMouseOnly();
    EXPECT_EQ(form->LabelText("lbHelp"), QString::fromUtf8("鼠标点中单词后，再用A、S、D、F 键选择正确的解释"));
    form->btBegin_Click();
    EXPECT_FALSE(form->TypeBox()->isVisible());
    // "word100": 7 letters, 840 twips, 56 pixels.
    QTest::mouseClick(form->Row(0), Qt::LeftButton, {}, QPoint(57, 5));
    EXPECT_FALSE(form->Core().Choosing());
    QTest::mouseClick(form->Row(0), Qt::LeftButton, {}, QPoint(20, 5));
    ASSERT_TRUE(form->Core().Choosing());
    QTest::mouseClick(form->Choice(form->Core().RightChoice()), Qt::LeftButton);
    EXPECT_EQ(form->Core().HitCount(), 1);
    form->close();
    // The closed window deletes itself in the deferred deletion below, so the pointer gives it up
    // to avoid a second delete. Until here the unique_ptr covers an early return by a failed
    // ASSERT.
    form.release();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click where the learner would click: on the topmost control at that point.
void ClickAt(QWidget* window, QPoint at) {
    // Sending the click straight to a button would hide that something lies over it. childAt finds
    // what is really on top, and mapFrom turns the point into that control's own coordinates.
    QWidget* target = window->childAt(at);
    ASSERT_TRUE(target) << at.x() << "," << at.y();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
}

// Takes the place from the window's control table, not from the live button. A row without a tag
// is skipped before the comparison, and an unknown tag fails the test and gives the point (0, 0).
QPoint ButtonCentre(const char* tag) {
    for (const window_kit::ControlRow& row : window_kit::kStarWarFormTable.controls)
        if (row.tag && std::string_view(row.tag) == tag) return {row.left + row.width / 2, row.top + row.height / 2};
    ADD_FAILURE() << tag;
    return {};
}

TEST(GameWindows, TheButtonsActOverAFullFieldAndTheTypingBoxKeepsTheKeys) {
    const ReviewInstallation at = HandedOverBook("full-field", 24);
    const TimersOff timers;
    std::unique_ptr<StarWarForm> form(StarWarForm::Load());
    ASSERT_TRUE(form);
    games::FallingWords& core = form->Core();
    // Set before Begin so that each launched word takes it: 7229 twips are about 482 pixels, the
    // number in the width check below.
    core.word_left = [] { return 630 + 6599; };  // the widest left a word can get
    form->show();
    form->activateWindow();
    // Qt reports a focus widget just for an active window, and the checks below read it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->ChooseMode("Type");

    ClickAt(form.get(), ButtonCentre("btBegin"));
    ASSERT_TRUE(core.Running());
    // Twelve of the 24 words are launched by now and row i holds word 11 - i, so row 4 has
    // word107. The first escape leaves lives enough to play on.
    for (int step = 0; step < 11; ++step) form->StepTick();  // rows 0 to 10 full, row 11 just escaped
    for (int i = 0; i <= 10; ++i) ASSERT_NE(core.Row(i).word_pos, -1) << i;
    EXPECT_EQ(core.EscapedCount(), 1);
    for (int i = 0; i < games::FallingWords::kRows; ++i) {
        const QRect row = form->Row(i)->geometry();
        const QLabel* label = qobject_cast<QLabel*>(form->Row(i));
        EXPECT_GE(row.width(), label->fontMetrics().horizontalAdvance(label->text())) << "the text whole, row " << i;
        // The left edge plus 120 pixels: a row stretched over the rest of the window would go past
        // this and could catch clicks meant for the buttons.
        EXPECT_LE(row.right(), 482 + 120) << "no wider than its text, row " << i;
    }
    Save(form.get(), "StarWarForm-full-field.png");

    ClickAt(form.get(), ButtonCentre("btPause"));
    EXPECT_TRUE(core.Paused());
    ClickAt(form.get(), ButtonCentre("btContinue"));
    EXPECT_FALSE(core.Paused());
    ClickAt(form.get(), QPoint(60, 200));  // the field beside the words
    ClickAt(form.get(), ButtonCentre("btSpeed"));  // disabled while a game runs
    EXPECT_EQ(QApplication::focusWidget(), form->TypeBox()) << "no click takes the typing box's focus";
    // The keys go to whatever has the focus, not to the typing box by name, so a click that had
    // moved the focus would make this hit fail.
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(core.Row(4).caption));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(core.HitCount(), 1) << "Enter in the typing box shoots";
    EXPECT_EQ(core.Row(4).state, games::WordRow::Shot);

    ClickAt(form.get(), ButtonCentre("btStop"));
    EXPECT_FALSE(core.Running());
    ClickAt(form.get(), ButtonCentre("btBegin"));
    EXPECT_TRUE(core.Running()) << "a game begins again";
    form->close();
    form.release();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(GameWindows, TheMatchGameIsPlayedToABrokenRecordOfTheBook) {
    const ReviewInstallation at = HandedOverBook("match", 12);
    const TimersOff timers;
    // Without a stored record the label shows the default of 300 seconds and 38 clicks, which the
    // game below can beat.
    platform::settings::remove_section("kalvo7", "User");  // no record of an earlier run
    QPointer<MatchForm> form = MatchForm::Load();
    ASSERT_TRUE(form);
    form->show();
    EXPECT_FALSE(form->BackgroundFile().isEmpty()) << "an installed background is shown";
    games::MatchGame& core = form->Core();
    EXPECT_EQ(core.Grid(), 1);
    // The message pieces are GBK, so the joined text is converted before it is compared with the
    // label's UTF-8.
    EXPECT_EQ(form->LabelText("lbRecord").toStdString(),
              platform::gbk_to_utf8(std::string(M::kRecordMid) + games::MatchGame::ValueToTime(300) +
                                    std::string(M::kRecordClicks) + "38" + std::string(M::kRecordHolder) + "Kalvo"));
    Save(form, "MatchForm.png");
    form->ChooseGrid("Grade0");
    form->btBegin_Click();
    // The small grid lays out 12 cards, six pairs, although 12 words were handed over; card 12 is
    // the first one not in use.
    for (int card = 0; card < 12; ++card) EXPECT_TRUE(form->Card(card)->isVisible()) << card;
    EXPECT_FALSE(form->Card(12)->isVisible());
    // These are the clock ticks of the whole game, so the record's time comes out as 10.
    for (int i = 0; i < 10; ++i) form->ClockTick();
    QTest::mouseClick(form->Card(0), Qt::LeftButton);
    const int partner = core.CardPartner(0);
    QTest::mouseClick(form->Card(partner), Qt::LeftButton);
    Save(form, "MatchForm-pair.png");
    // A matched pair stays on show for this many ticks and is then removed. The loop below needs
    // the same wait after each pair.
    for (int i = 0; i < games::MatchGame::kVanishTicks; ++i) form->VanishTick();
    EXPECT_FALSE(form->Card(0)->isVisible());
    platform::NoticeRecorder notices;
    for (int card = 1; card < 12; ++card) {
        // A card may have gone already as the partner of an earlier one.
        if (core.CardRemoved(card)) continue;
        const int other = core.CardPartner(card);
        form->ClickCard(card);
        form->ClickCard(other);
        for (int i = 0; i < games::MatchGame::kVanishTicks; ++i) form->VanishTick();
    }
    EXPECT_FALSE(core.Playing());
    QApplication::processEvents();
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(M::kRecordBroken)});
    // Numbers are stored with a leading blank. Each of the 12 cards was clicked once, so 12 clicks
    // is the least this grid allows.
    EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "b1SmallRecTime", ""), " 10");
    EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "b1SmallRecClicks", ""), " 12");
    EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "b1SmallRecUser", ""), "tom");
    EXPECT_TRUE(form->LabelText("lbRecord").endsWith("tom"));

    // Exit while a pair is on show: the window goes cleanly, nothing runs on.
    form->btBegin_Click();
    form->ClickCard(0);
    form->ClickCard(core.CardPartner(0));
    // Makes sure that Exit comes with the pair still on show, as no vanish tick has run since the
    // second click.
    ASSERT_TRUE(core.Vanishing());
    form->btExit_click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
}

// Another learner and book chosen while the game is open: the broken record is
// still the book's and the learner's the game was opened for.
TEST(GameWindows, TheRecordIsOfTheBookAndLearnerTheGameWasOpenedFor) {
    const ReviewInstallation at = HandedOverBook("match-opened-on", 12);
    const TimersOff timers;
    platform::settings::remove_section("kalvo7", "User");
    QPointer<MatchForm> form = MatchForm::Load();
    ASSERT_TRUE(form);
    // Comes after Load, so the window has already taken its book and learner, and before the game
    // that breaks the record.
    MakeOtherLearnerCurrent(at.root);
    games::MatchGame& core = form->Core();
    form->ChooseGrid("Grade0");
    form->btBegin_Click();
    for (int i = 0; i < 10; ++i) form->ClockTick();
    const platform::NoticeRecorder notices;
    for (int card = 0; card < 12; ++card) {
        if (core.CardRemoved(card)) continue;
        form->ClickCard(card);
        form->ClickCard(core.CardPartner(card));
        for (int i = 0; i < games::MatchGame::kVanishTicks; ++i) form->VanishTick();
    }
    EXPECT_FALSE(core.Playing());
    EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "b1SmallRecUser", ""), "tom");
    // The record must not appear under this second key either, so the test checks where it was
    // written and where it was not.
    EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "1b1SmallRecUser", ""), "");
    form->btExit_click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(GameWindows, AMissingBackgroundLeavesAPlainOne) {
    const ReviewInstallation at = HandedOverBook("no-background", 6);
    // Just the pictures are removed, before the load that looks for them; the window still has to
    // open.
    fs::remove_all(at.root / "kalvointerface" / "MatchForm" / "pic");
    std::unique_ptr<MatchForm> form(MatchForm::Load());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->BackgroundFile().isEmpty());
    // Six words make grid 0, while the twelve of the match test above started with grid 1.
    EXPECT_EQ(form->Core().Grid(), 0);
}

}  // namespace
