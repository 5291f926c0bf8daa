// The generated default skin: every state of every Tag in every root, real GIF
// pictures for the groups, and the sample window built from its table and the
// skin, grabbed to a PNG under the build folder for a person to look at.
#include <cstdlib>
#include <set>

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>

#include "kit_fixture.h"
#include "platform/paths/paths.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/interface.h"
#include "window-kit/link_group.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/skin_root.h"
#include "window-kit/skinned_form.h"
#include "window-kit/tables/skin_tables.h"
#include "window-kit/toggle_group.h"

namespace {

namespace look = window_kit::look;
using window_kit::ControlRow;

// The tests read a skin already written to the folder named by KALVO_DEFAULT_SKIN_DIR. Those
// before the last look at its files directly, several taking tags, folders and sizes from the
// kit's own tables, and compare sizes and pixels. The last one makes the kalvointerface folder the
// skin root, builds SampleForm, drives its groups into a mix of states and saves a grab to the
// path in KALVO_SAMPLE_PICTURE. An unset skin variable gives an empty string here, which the first
// test asserts against.
QString skin_dir() {
    const char* dir = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

// The length is passed along because a string_view need not end in a null character.
QString root_name(std::string_view root) { return QString::fromUtf8(root.data(), root.size()); }

TEST(DefaultSkin, EveryRootHasEveryStateOfTheCommonButtonsAtTheirSize) {
    kit_test::app();
    ASSERT_FALSE(skin_dir().isEmpty());
    for (std::string_view root : window_kit::kAllSkinRoots) {
        for (const ControlRow& row : window_kit::kCommonButtonsTable.controls) {
            // A new set for each row means that only the states of one button are compared; two
            // different buttons may look alike.
            std::set<qint64> distinct;
            for (look::PictureState state : look::StatesOf(row.kind)) {
                std::string_view ending = look::EndingOf(state);
                // Root "kalvointerface", tag "btOk" and ending "-p" give <skin
                // dir>/kalvointerface/common/btOk-p.bmp. Filling all four markers in one call
                // keeps a percent sign in the folder path from being taken for a marker.
                QString file = QStringLiteral("%1/%2/common/%3%4.bmp")
                                   .arg(skin_dir(), root_name(root), row.tag, QString::fromUtf8(ending.data(), ending.size()));
                QImage image(file);
                ASSERT_FALSE(image.isNull()) << file.toStdString();
                EXPECT_EQ(image.size(), QSize(row.width, row.height)) << file.toStdString();
                // The hash of the pixel bytes stands for the picture. Two different pictures with
                // the same hash would shrink the set and fail the count below, so a collision
                // cannot hide a duplicate.
                distinct.insert(qHash(QByteArrayView(image.constBits(), image.sizeInBytes())));
            }
            EXPECT_EQ(distinct.size(), look::StatesOf(row.kind).size()) << row.tag << ": every state looks different";
        }
    }
}

TEST(DefaultSkin, GroupPicturesAreRealGifFiles) {
    kit_test::app();
    for (std::string_view root : window_kit::kAllSkinRoots) {
        for (const char* name : {"checkbox", "checkbox-s", "checkbox-d", "checkbox-ds", "radio", "radio-s", "radio-d",
                                 "radio-ds"}) {
            QString file = QStringLiteral("%1/%2/common/%3.gif").arg(skin_dir(), root_name(root), name);
            QImageReader reader(file);
            // The format is asked for before read() moves the reader on. It depends on the
            // contents as well as the extension, so a bitmap merely named .gif would not report
            // "gif".
            EXPECT_EQ(reader.format(), "gif") << file.toStdString();
            QImage image = reader.read();
            EXPECT_EQ(image.size(), QSize(look::kGroupPictureSize, look::kGroupPictureSize)) << file.toStdString();
        }
    }
}

TEST(DefaultSkin, TheDrillsPicturesAndBothSetsOfDegreeDiscs) {
    kit_test::app();
    std::set<qint64> distinct;
    for (const window_kit::WindowPicture& picture : window_kit::PracticePictures()) {
        const QString file =
            QStringLiteral("%1/kalvointerface/%2/%3.bmp").arg(skin_dir(), picture.table->folder, picture.name);
        const QImage image(file);
        EXPECT_EQ(image.size(), QSize(picture.width, picture.height)) << file.toStdString();
        distinct.insert(qHash(QByteArrayView(image.constBits(), image.sizeInBytes())));
    }
    // One set runs across all the folders, so nine different images are needed in total, wherever
    // they lie.
    EXPECT_EQ(distinct.size(), 9u) << "the faces, the pen, the banner and the four score pictures differ";
    // Dictation's "m<d>.gif" and the review's "<d>.GIF" are the same disc.
    for (int degree = 0; degree <= 5; ++degree) {
        const QString common = skin_dir() + "/kalvointerface/common/";
        const QImage drill(common + QStringLiteral("m%1.gif").arg(degree));
        // Two null images compare equal, so without this check a pair of missing files would pass
        // the comparison below.
        ASSERT_FALSE(drill.isNull()) << degree;
        // For degree 3 this compares m3.gif with 3.GIF. The capital extension matters where file
        // names are case-sensitive.
        EXPECT_EQ(drill, QImage(common + QStringLiteral("%1.GIF").arg(degree))) << degree;
    }
}

TEST(DefaultSkin, WindowFoldersHoldTheirOwnTagsAndLeaveSharedOnesToCommon) {
    const QString folder = skin_dir() + "/kalvointerface/SampleForm/";
    EXPECT_TRUE(QFileInfo::exists(folder + "btReviewBook-p.bmp"));
    EXPECT_TRUE(QFileInfo::exists(folder + "tgWords-s.bmp"));
    EXPECT_TRUE(QFileInfo::exists(folder + "tgWords-ds.bmp"));
    // The window's own folder must lack btOk, because SampleWindowFromTheGeneratedSkin expects
    // that button to take its picture from common.
    EXPECT_FALSE(QFileInfo::exists(folder + "btOk.bmp"));
    EXPECT_FALSE(QFileInfo::exists(skin_dir() + "/fqinterface/SampleForm"));
}

// The capture switch's two buttons lie on one spot, one shown at a time: the
// generated pictures must tell the learner which state capture is in.
TEST(DefaultSkin, TheCaptureSwitchHasADifferentPictureForEachState) {
    kit_test::app();
    for (const window_kit::WindowTable* table : {&window_kit::kDicFormTable, &window_kit::kToolbarFormTable}) {
        // Only the first root of each table is looked at, so SkinRootsOf must give at least one.
        const QString folder =
            skin_dir() + "/" + root_name(window_kit::SkinRootsOf(*table).front()) + "/" + table->folder + "/";
        for (const char* ending : {"", "-a", "-p"}) {
            const QImage on(folder + "btPauseFinger" + ending + ".bmp"), off(folder + "btEnableFinger" + ending + ".bmp");
            // Both must have loaded, since a missing picture differs from a real one and would
            // satisfy the EXPECT_NE below.
            ASSERT_FALSE(on.isNull() || off.isNull()) << folder.toStdString() << ending;
            EXPECT_EQ(on.size(), off.size());
            EXPECT_NE(on, off) << table->folder << ending;
        }
    }
}

// The sample window: every kind of control, wired as a real window wires them.
class SampleForm : public window_kit::SkinnedForm {
    Q_OBJECT
public:
    // The base class gets its table first, then the kit and group members are made, and only then
    // does this body run. Each helper collects its controls before its ConnectMouse call, so the
    // controls have to exist by that time.
    SampleForm() : SkinnedForm(window_kit::kSampleFormTable) {
        kit.InitInterface(this, "SampleForm");
        kit.ConnectMouse();
        boxes.AddCheckboxes(this);
        boxes.ConnectMouse();
        modes.AddRadioButtons(this, "ImgOpStudyMode");
        modes.ConnectMouse();
        tabs.InitInterface("SampleForm");
        tabs.AddToggleButtons(this, "ImgTgSample");
        tabs.ConnectMouse(this);
        links.AddLinkLabels(this);
        links.InitLabelHelpFile("..\\kalvo7.chm");
        links.ConnectMouse();
    }
    window_kit::CInterface kit;
    window_kit::CCheckboxGroup boxes;
    window_kit::CRadioGroup modes;
    window_kit::CToggleGroup tabs;
    window_kit::CLinkGroup links;
    int ok_clicks = 0;

public slots:
    void btOk_click() { ++ok_clicks; }
};

TEST(DefaultSkin, SampleWindowFromTheGeneratedSkin) {
    kit_test::app();
    // The root has to be set before the form is made, because the kit objects inside it take their
    // common folder on construction.
    window_kit::SetSkinRoot(platform::to_suite_path((skin_dir() + "/kalvointerface").toStdString()));
    SampleForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    auto* review = form.kit.GetButton("btReviewBook");
    auto* ok = form.kit.GetButton("btOk");
    ASSERT_TRUE(review && ok);
    // The two buttons cover both places a picture can come from: the window's own folder for
    // btReviewBook and the shared common folder for btOk.
    EXPECT_TRUE(review->pictureFile().ends_with("SampleForm\\btReviewBook.bmp")) << review->pictureFile();
    EXPECT_TRUE(ok->pictureFile().ends_with("common\\btOk.bmp")) << ok->pictureFile();

    // A state worth looking at: a tab chosen, an option, a ticked box, one of each disabled.
    form.tabs.SelectButton("tgWords");
    form.tabs.EnableButton("tgPhrase", false);
    form.modes.SelectButton("Page");
    form.modes.EnableButton("Free", false);
    form.boxes.SelectButton("chkLoadTipsAtStartup", 1);
    form.boxes.SelectButton("chkShowPron", 1);
    form.boxes.EnableButton("chkShowPron", false);
    form.kit.EnableButton("btTest", false);
    // The caption is a separate widget from the option picture, so it is disabled by its own call;
    // GetLabel's result is checked for null first.
    if (QWidget* label = form.modes.GetLabel("Free")) label->setEnabled(false);
    if (QWidget* label = form.boxes.GetLabel("chkShowPron")) label->setEnabled(false);
    QTest::mouseMove(review, {10, 10});
    EXPECT_TRUE(review->pictureFile().ends_with("btReviewBook-a.bmp"));
    // A direct call gives the link its hover look without moving the pointer off the review
    // button, so both can appear in the grab.
    form.links.ButtonEnter(form.findChild<QWidget*>("lbLink"));

    QTest::mouseClick(ok, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(form.ok_clicks, 1);
    // The click took the pointer to btOk, so it is moved back to give the review button its hover
    // picture again before the grab.
    QTest::mouseMove(review, {10, 10});

    QImage picture = form.grab().toImage();
    const char* out = std::getenv("KALVO_SAMPLE_PICTURE");
    // An unset variable stops the test here, before the null pointer could reach fromLocal8Bit and
    // the save.
    ASSERT_TRUE(out);
    ASSERT_TRUE(picture.save(QString::fromLocal8Bit(out), "PNG")) << out;
    std::set<QRgb> colours;
    // Stepping by two in both directions samples about a quarter of the pixels. A window filled
    // with one colour would leave a single entry in the set.
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 20u) << "the window is not blank";
}

}  // namespace

#include "default_skin_test.moc"
