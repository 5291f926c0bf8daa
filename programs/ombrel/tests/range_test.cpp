// The search range dialog: its decisions against a table of lists, then the
// dialog from the main window on a fixture installation (the search test gives
// it a GRE list of 6 of the 40 words, so that a search in it finds fewer).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/writer/writer.h"
#include "programs/ombrel/range_form.h"
#include "programs/ombrel/tests/window_fixture.h"

namespace {

using ombrel_test::Screen;
namespace fs = std::filesystem;

struct FakeTarget final : dicrange::RangeTarget {
    std::array<bool, 10> lists{true, true, true, true, true, true, true, true, true, true};
    std::vector<std::string> log;
    bool ListExists(int range) override { return range >= 0 && range < 10 && lists[static_cast<std::size_t>(range)]; }
    void OpenList(int range) override { log.push_back("open " + std::to_string(range)); }
    void SetRangeCaption(const std::string& caption) override { log.push_back("caption " + Screen(caption)); }
    void SaveRange(const std::string& value) override { log.push_back("save " + value); }
};

TEST(RangeCore, OnlyExistingListsCanBeChosenAndAMissingCurrentOneOpensOnRangeZero) {
    FakeTarget target;
    target.lists[3] = target.lists[4] = false;
    dicrange::Opening opening = dicrange::Open(target, 9, ombrel::kInputEmpty);
    EXPECT_EQ(opening.selected, 9);
    EXPECT_FALSE(opening.enabled[3]);
    EXPECT_FALSE(opening.enabled[4]);
    EXPECT_TRUE(opening.enabled[5]);
    EXPECT_EQ(dicrange::Open(target, 3, ombrel::kInputEmpty).selected, 0);
    target.lists[0] = false;
    EXPECT_EQ(dicrange::Open(target, 4, ombrel::kInputEmpty).selected, 0);  // even when 0 is missing too
}

TEST(RangeCore, TheSearchButtonWorksForAnEmptyBoxAnEnglishWordOrPattern) {
    FakeTarget target;
    const std::pair<int, bool> kinds[] = {
        {ombrel::kInputEmpty, true},           {ombrel::kInputEnglish, true}, {ombrel::kInputEnglishPattern, true},
        {ombrel::kInputChinese, false},        {ombrel::kInputChinesePattern, false},
        {ombrel::kInputMixed, false},          {ombrel::kInputCommand, false},
    };
    for (const auto& [kind, enabled] : kinds) EXPECT_EQ(dicrange::Open(target, 9, kind).search_enabled, enabled) << kind;
}

TEST(RangeCore, ChangingTheRangeOpensItsListNamesItAndStoresIt) {
    FakeTarget target;
    EXPECT_EQ(dicrange::ChangeWildSearchRange(target, 3, 9), 3);
    EXPECT_EQ(target.log, (std::vector<std::string>{"open 3", "caption 万能查找范围:托福", "save 3"}));
    target.log.clear();
    EXPECT_EQ(dicrange::ChangeWildSearchRange(target, -1, 7), 7);  // nothing chosen: the current one again
    EXPECT_EQ(target.log, (std::vector<std::string>{"open 7", "caption 万能查找范围:高级(12000词)", "save 7"}));
    // A missing list chosen (the dialog opened on a missing range 0): nothing changes.
    target.log.clear();
    target.lists[0] = false;
    EXPECT_EQ(dicrange::ChangeWildSearchRange(target, 0, 9), 9);
    EXPECT_TRUE(target.log.empty());
}

class RangeFromTheWindow : public ombrel_test::MainWindowTest {
protected:
    void TypeAndEnter(const QString& text) {
        QLineEdit* box = Find<QLineEdit>("teWord");
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    int Results() { return Find<QListWidget>("lsWord")->count(); }
    std::string RangeLabel() { return Find<QLabel>("lbRange")->text().toStdString(); }
    // Opens the dialog from the main window's button and hands it to `handle`.
    bool WithDialog(const std::function<void(RangeForm&)>& handle) {
        bool seen = false;
        ombrel_test::WhenModalShows(QStringLiteral("RangeForm"), [&](QWidget* dialog) {
            handle(*static_cast<RangeForm*>(dialog));
        }, &seen);
        form_->btSearchRange_Click();
        return seen;
    }
};

TEST_F(RangeFromTheWindow, TheSearchButtonRerunsTheSearchInTheNewRangeAndTheRangeStays) {
    // A GRE list of 6 of the 40 words.
    const fs::path root = Install("range-search");
    std::string error;
    ASSERT_TRUE(ombrelwriter::write_word_list((root / "dictlib" / "gre.idx").string(),
                                              {"word00006", "word00012", "word00018", "word00024", "word00030", "word00036"},
                                              ombrelwriter::Order::Sorted, error))
        << error;
    DicForm& form = Start();
    TypeAndEnter(QStringLiteral("word*"));
    const int in_all = Results();
    ASSERT_GE(in_all, 40);
    int in_gre = -1, alike_in_gre = -1;
    ASSERT_TRUE(WithDialog([&](RangeForm& dialog) {
        EXPECT_EQ(dialog.Selected(), 9);  // every list installed, nothing stored: "全部"
        EXPECT_TRUE(dialog.SearchEnabled());
        const QPoint beside = Find<QListWidget>("lsWord")->mapToGlobal(QPoint(Find<QListWidget>("lsWord")->width() + 4, 0));
        EXPECT_EQ(dialog.x(), beside.x());
        dialog.PressRange(4);
        dialog.btSearch_click();
        in_gre = Results();
        EXPECT_TRUE(dialog.isVisible());  // it stays for another try
        form_->Core().WordBoxChanged("word00006");
        dialog.btSearch_click();
        alike_in_gre = Results();
        dialog.btCancel_click();
    }));
    EXPECT_EQ(in_gre, 6);
    EXPECT_GT(alike_in_gre, 0);
    EXPECT_LE(alike_in_gre, 6);
    // Cancel after the search keeps the range it applied.
    EXPECT_EQ(RangeLabel(), "万能查找范围:GRE");
    EXPECT_EQ(Stored("WildSearchRange"), "4");
    EXPECT_EQ(DicSettings::Current().WildSearchRange, 4);
    // The alike search of the whole vocabulary finds more than that of the GRE list.
    ASSERT_TRUE(WithDialog([&](RangeForm& dialog) {
        EXPECT_EQ(dialog.Selected(), 4);
        dialog.PressRange(9);
        dialog.btSearch_click();
        EXPECT_GT(Results(), alike_in_gre);
        dialog.btOk_click();
    }));
    (void)form;
}

TEST_F(RangeFromTheWindow, CancelLeavesTheCaptionTheListAndTheStoreAndOkStores) {
    Install("range-cancel");
    Start();
    const std::string caption = RangeLabel();
    EXPECT_EQ(caption, Screen(*DICMAIN::RangeCaption(9)));  // "万能查询范围:全部" at start
    ASSERT_TRUE(WithDialog([](RangeForm& dialog) {
        dialog.PressRange(3);
        EXPECT_EQ(dialog.Selected(), 3);
        dialog.btWinClose_click();
    }));
    EXPECT_EQ(RangeLabel(), caption);
    EXPECT_EQ(Stored("WildSearchRange"), "(none)");
    EXPECT_EQ(DicSettings::Current().WildSearchRange, 9);
    TypeAndEnter(QStringLiteral("word*"));
    EXPECT_GE(Results(), 40);  // still the whole list open
    EXPECT_EQ(DICMAIN::DialogOpen, 0);

    ASSERT_TRUE(WithDialog([](RangeForm& dialog) {
        dialog.PressRange(3);
        dialog.btOk_click();
    }));
    EXPECT_EQ(RangeLabel(), "万能查找范围:托福");
    EXPECT_EQ(Stored("WildSearchRange"), "3");
}

TEST_F(RangeFromTheWindow, MissingListsAreDisabledAndAMissingCurrentListOpensOnRangeZero) {
    const fs::path root = Install("range-missing");
    fs::remove(root / "dictlib" / "toefl.idx");
    fs::remove(root / "dictlib" / "gre.idx");
    DicForm& form = Start();
    // The whole vocabulary's list goes while the program runs.
    fs::remove(root / "dictlib" / "all.idx");
    form.findChild<QComboBox*>(QStringLiteral("cbWord"))->addItem(QStringLiteral("词"));
    ASSERT_TRUE(WithDialog([&](RangeForm& dialog) {
        EXPECT_EQ(dialog.Selected(), 0);
        EXPECT_FALSE(dialog.SearchEnabled());  // a Chinese word in the history box
        for (int range : {3, 4, 9}) {
            EXPECT_FALSE(window_kit::controlByIndex(&dialog, QStringLiteral("ImgOpRange"), range)->isEnabled()) << range;
            EXPECT_FALSE(window_kit::controlByIndex(&dialog, QStringLiteral("lbOpRange"), range)->isEnabled()) << range;
        }
        dialog.PressRange(3);
        EXPECT_EQ(dialog.Selected(), 0);
        dialog.PressRange(5);
        EXPECT_EQ(dialog.Selected(), 5);
        EXPECT_TRUE(dialog.grab().toImage().save(QString::fromStdString((ombrel_test::Home() / "range_dialog.png").string())));
        dialog.btCancel_click();
    }));
}

}  // namespace
