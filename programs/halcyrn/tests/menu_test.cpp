// The pop-up menu: its items in order, the picture each top-level item is drawn
// from in each state, and the drawn menu itself offscreen over fixture pictures
// of one colour each, so every pixel says which picture was read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>

#include "programs/halcyrn/menu_items.h"
#include "programs/halcyrn/tray_menu.h"

namespace fs = std::filesystem;

namespace {

// A separator is recognised by its caption and listed as "-", whatever its name is, so the
// expected lists below also pin where the separators stand.
std::vector<std::string> Names(std::span<const HalcyrnMenu::MenuItem> items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.emplace_back(item.caption == HalcyrnMenu::kSeparator ? "-" : item.name);
    return names;
}

TEST(MenuModel, ItemsComeInMenuOrder) {
    // The order matters beyond this test: the drawn tests address items by row, and rows 0, 2, 4
    // and 8 are btArvenny, btKalvoGroup, btAutoRemind and btExit. Moving an item means changing
    // those row numbers too.
    EXPECT_EQ(Names(HalcyrnMenu::kTopItems),
              (std::vector<std::string>{"btArvenny", "btSentavoGroup", "btKalvoGroup", "btKalvoDict", "btAutoRemind",
                                        "btAutoStart", "btUser", "btCancel", "btExit"}));
    EXPECT_EQ(Names(HalcyrnMenu::SubMenuItems("btKalvoGroup")),
              (std::vector<std::string>{"btKalvo", "-", "btOrvenda", "-", "btZumbrevalt", "-", "btFerranquist", "-",
                                        "btOmbrel"}));
    EXPECT_EQ(Names(HalcyrnMenu::SubMenuItems("btSentavoGroup")),
              (std::vector<std::string>{"btSentavo", "-", "btSentavoBrowse", "-", "btSentavoSpell", "-",
                                        "btSentavoSearch", "-", "btSentavoAddSentence"}));
    // An item without a sub-menu gives an empty list, so a caller can ask for any top item without
    // checking first.
    EXPECT_TRUE(HalcyrnMenu::SubMenuItems("btExit").empty());
    EXPECT_EQ(HalcyrnMenu::kItemWidth, 165);
    EXPECT_EQ(HalcyrnMenu::kItemHeight, 21);
}

TEST(MenuModel, EachStateHasItsPicture) {
    struct Case {
        const char* item;
        bool checked;
        bool highlighted;
        const char* picture;
    };
    // The suffixes have a fixed order, "-S" for checked and then "-a" for highlighted, so both
    // together give "btAutoRemind-S-a.bmp" and never "-a-S".
    const Case cases[] = {
        {"btAutoRemind", true, false, "btAutoRemind-S.bmp"},
        {"btAutoRemind", true, true, "btAutoRemind-S-a.bmp"},
        {"btAutoRemind", false, false, "btAutoRemind.bmp"},
        {"btAutoStart", false, true, "btAutoStart-a.bmp"},
        {"btAutoStart", true, false, "btAutoStart-S.bmp"},
        {"btExit", false, false, "btExit.bmp"},
        {"btExit", true, true, "btExit-a.bmp"},  // only the two switches have checked pictures
        {"btKalvoGroup", false, true, "btKalvoGroup-a.bmp"},
    };
    for (const Case& c : cases) {
        const HalcyrnMenu::MenuItem* item = HalcyrnMenu::TopItem(c.item);
        // Stops the test here when the name is unknown, because the item is dereferenced on the
        // next line.
        ASSERT_TRUE(item) << c.item;
        EXPECT_EQ(HalcyrnMenu::PictureName(*item, c.checked, c.highlighted), c.picture)
            << c.item << " checked " << c.checked << " highlighted " << c.highlighted;
    }
}

class DrawnMenu : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(std::getenv("HOME")) / "menu" / "HalcyrnInterface";
        // Pictures left by an earlier test or run would be read as if they belonged to this one,
        // the cyan btArvenny-a.bmp of the first drawn test for instance.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Picture("btArvenny.bmp", Qt::red);
        Picture("btArvenny-a.bmp", Qt::green);
        Picture("btAutoRemind.bmp", Qt::gray);
        Picture("btAutoRemind-S.bmp", Qt::blue);
        Picture("btAutoRemind-S-a.bmp", Qt::yellow);
        Picture("btkalvogroup.bmp", Qt::magenta);  // as an older installation spells it
        // No picture for btExit.
    }

    void Picture(const char* name, QColor colour) {
        // Each picture has exactly the size of one item, so the middle of a row shows the
        // picture's colour with no edge or scaling in between.
        QImage image(HalcyrnMenu::kItemWidth, HalcyrnMenu::kItemHeight, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString((folder_ / name).string()), "BMP"));
    }

    // The colour in the middle of the item at `row`, with the menu drawn afresh.
    QColor Middle(HalcyrnTrayMenu& tray, int row) {
        // Grabbing the widget makes it paint itself again, which is how a changed file or state
        // becomes visible without any explicit refresh.
        const QImage drawn = tray.PopupMenu1.grab().toImage();
        // Rows are taken to lie directly under one another from the top edge. For row 4 the point
        // is x = 165 / 2 = 82 and y = 4 * 21 + 10 = 94, inside the band from 84 to 104. A margin
        // or a line between the top items would shift this.
        return drawn.pixelColor(HalcyrnMenu::kItemWidth / 2, row * HalcyrnMenu::kItemHeight + HalcyrnMenu::kItemHeight / 2);
    }

    fs::path folder_;
    // The menu's callback reads this through the fixture, so a test can flip the checked state
    // while the menu is open.
    bool remind_checked_ = true;
};

TEST_F(DrawnMenu, DrawsEachItemFromItsPictureInItsState) {
    // The callback gives the same answer whichever item it is asked about. It refers to the
    // fixture, which outlives the menu because the menu is local to the test.
    HalcyrnTrayMenu tray(folder_.string(), "", [this](std::string_view) { return remind_checked_; });
    tray.PopUpAt(QPoint(0, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(tray.PopupMenu1.width(), 165);
    // Nine top items of 21 pixels each give 189, which also confirms the row arithmetic in Middle.
    EXPECT_EQ(tray.PopupMenu1.height(), 9 * 21);

    EXPECT_EQ(Middle(tray, 0), QColor(Qt::red));
    EXPECT_EQ(Middle(tray, 2), QColor(Qt::magenta)) << "the picture's name is matched without regard to case";
    EXPECT_EQ(Middle(tray, 4), QColor(Qt::blue));
    // The active action is the one drawn as highlighted. Row 4 goes from "-S" to "-S-a" while row
    // 0 must keep its plain picture.
    tray.PopupMenu1.setActiveAction(tray.Item("btAutoRemind"));
    EXPECT_EQ(Middle(tray, 4), QColor(Qt::yellow));
    EXPECT_EQ(Middle(tray, 0), QColor(Qt::red));
    tray.PopupMenu1.setActiveAction(tray.Item("btArvenny"));
    EXPECT_EQ(Middle(tray, 0), QColor(Qt::green));

    // The pictures are read at every paint: the state and the files may change meanwhile.
    remind_checked_ = false;
    // The highlight has moved to btArvenny by now, so row 4 is neither checked nor highlighted and
    // shows the plain gray picture.
    EXPECT_EQ(Middle(tray, 4), QColor(Qt::gray));
    // btArvenny is still the active item, so its "-a" picture is the one to replace. A menu that
    // kept its pictures in memory would still show green.
    Picture("btArvenny-a.bmp", Qt::cyan);
    EXPECT_EQ(Middle(tray, 0), QColor(Qt::cyan));
    tray.PopupMenu1.close();
}

TEST_F(DrawnMenu, AnItemWithoutPictureIsEmptyButCanBeChosen) {
    HalcyrnTrayMenu tray(folder_.string(), "", [](std::string_view) { return false; });
    QSignalSpy chosen(&tray, &HalcyrnTrayMenu::Chosen);
    tray.PopUpAt(QPoint(0, 0));
    QCoreApplication::processEvents();
    // Row 8 is btExit, the last of the nine items and the one SetUp gives no picture.
    const QColor empty = Middle(tray, 8);
    // The exact colour of an empty item is left open. It must only differ from the plain pictures,
    // which would appear if a neighbour's picture were drawn in its place.
    for (QColor picture : {QColor(Qt::red), QColor(Qt::gray), QColor(Qt::magenta)}) EXPECT_NE(empty, picture);
    // Triggering the action stands in for a click and reaches the Chosen signal by the same path.
    tray.Item("btExit")->trigger();
    // The count is asserted first, because front() on an empty spy is undefined.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toString(), QStringLiteral("btExit"));
    // Sub-menu items are text and are chosen the same way.
    ASSERT_TRUE(tray.Item("btFerranquist"));
    // The text shown and the name sent with Chosen are different strings: "KalvoFerranquist" is
    // what the user reads, "btFerranquist" is what the receiver must compare with.
    EXPECT_EQ(tray.Item("btFerranquist")->text(), QStringLiteral("KalvoFerranquist"));
    tray.Item("btFerranquist")->trigger();
    // The spy still holds btExit at the front, so the newest choice is read from the back.
    EXPECT_EQ(chosen.back().front().toString(), QStringLiteral("btFerranquist"));
    tray.PopupMenu1.close();
}

}  // namespace
