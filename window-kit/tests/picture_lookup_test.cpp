// The picture look-up: window folder before common folder, ".gif" before ".jpg"
// before ".bmp", names without regard to case, and a missing or unreadable
// picture leaving the control's own picture.
#include <cstdlib>
#include <vector>

#include <QFile>

#include "kit_fixture.h"
#include "platform/paths/paths.h"
#include "window-kit/interface.h"
#include "window-kit/skin_root.h"

namespace {

using kit_test::SkinFixture;
using window_kit::CInterface;

struct LookupCase {
    const char* what;
    std::vector<const char*> files;  // relative to the skin root
    const char* name;
    const char* expected;  // relative to the skin root, "" for none
};

class PictureLookup : public SkinFixture, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(PictureLookup, FindsTheFirstFileOfTheList) {
    const LookupCase& c = GetParam();
    // The files are made anew for each case, so the list in the case is all that the look-up can
    // find.
    for (const char* file : c.files) addPicture(file);
    std::string found = window_kit::FindPicture(window_kit::SkinFolderPath("TestForm"),
                                                window_kit::CommonSkinFolderPath(), c.name);
    // An empty expectation has to stay empty; joining it to the root would ask for the root folder
    // with a backslash instead of no result.
    std::string expected = *c.expected ? root_ + "\\" + c.expected : "";
    EXPECT_EQ(found, expected) << c.what;
}

// The folder counts before the ending: a .jpg in the window folder beats a .gif in the common one.
// The path returned is spelled as it was asked for, not as on disk, so "testform/BTOK-D.GIF" comes
// back as "TestForm\btOk-d.gif". The last case plants a file named just ".gif", which an empty
// name plus an ending would match if empty names were not refused.
INSTANTIATE_TEST_SUITE_P(
    Skins, PictureLookup,
    ::testing::Values(
        LookupCase{"only the normal picture", {"TestForm/btOk.gif"}, "btOk", "TestForm\\btOk.gif"},
        LookupCase{"no hover picture in a skin of normal pictures", {"TestForm/btOk.gif"}, "btOk-a", ""},
        LookupCase{"window jpg wins over common gif", {"TestForm/btOk-p.jpg", "common/btOk-p.gif"}, "btOk-p",
                   "TestForm\\btOk-p.jpg"},
        LookupCase{"gif before jpg before bmp", {"TestForm/btOk.bmp", "TestForm/btOk.jpg"}, "btOk",
                   "TestForm\\btOk.jpg"},
        LookupCase{"common folder after the window folder", {"common/btCancel.bmp"}, "btCancel",
                   "common\\btCancel.bmp"},
        LookupCase{"names and folders without regard to case", {"testform/BTOK-D.GIF"}, "btOk-d",
                   "TestForm\\btOk-d.gif"},
        LookupCase{"nothing at all", {}, "btOk", ""},
        LookupCase{"an empty name finds nothing", {"TestForm/.gif"}, "", ""}));

TEST_F(SkinFixture, MissingOrUnreadablePicturesKeepTheDesignPicture) {
    QWidget form;
    auto* missing = kit_test::addControl(&form, "btFunction", 0, "btMissing");
    auto* broken = kit_test::addControl(&form, "btFunction", 1, "btBroken");
    addPicture("TestForm/x.bmp");  // makes the folder
    // QFile creates the file but not its folder, so the folder has to exist by now. The name
    // matches what the look-up tries for btBroken, so the file is found and only reading it fails.
    QFile garbage(dir_.filePath("TestForm/btBroken.gif"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture");
    garbage.close();
    // The cache key identifies the picture's contents. It is taken before the kit touches the
    // form, so an equal key afterwards means that nothing replaced the picture.
    const qint64 design_key = missing->picture().cacheKey();

    CInterface kit;
    kit.InitInterface(&form, "TestForm");
    kit.ButtonEnter(missing);
    kit.ButtonDown(broken);
    kit.ButtonUp(broken);

    EXPECT_EQ(shown(missing), "");
    EXPECT_EQ(missing->picture().cacheKey(), design_key);
    EXPECT_EQ(shown(broken), "");
    // A failed load must not leave the control blank; an empty file name alone would not show
    // that.
    EXPECT_FALSE(broken->picture().isNull());
}

TEST_F(SkinFixture, LoadingAPictureGivesTheControlItsNaturalSize) {
    QWidget form;
    auto* button = kit_test::addControl(&form, "btFunction", 0, "btOk");
    // The size is chosen here, so finding 72 by 26 on the button shows that it followed the
    // picture.
    addPicture("TestForm/btOk.bmp", {72, 26});
    CInterface kit;
    kit.InitInterface(&form, "TestForm");
    EXPECT_EQ(shown(button), "TestForm\\btOk.bmp");
    EXPECT_EQ(button->size(), QSize(72, 26));
}

}  // namespace

namespace {

TEST(SkinRoot, InstalledRootsLieInTheInstallationFolder) {
    const char* home = std::getenv("KALVO_HOME");
    ASSERT_TRUE(home);
    // The root comes back in the program's own path style and has to be translated before it can
    // be compared with the value from the environment.
    EXPECT_EQ(platform::to_posix_path(window_kit::InstalledSkinRoot(window_kit::kCardSkinRoot)),
              std::string(home) + "/fqinterface");
    // The root is given with a closing backslash and SkinRoot returns it without one. The folder
    // paths do end in one, so a file name can be added directly.
    window_kit::SetSkinRoot("C:\\kalvo7\\kalvointerface\\");
    EXPECT_EQ(window_kit::SkinRoot(), "C:\\kalvo7\\kalvointerface");
    EXPECT_EQ(window_kit::SkinFolderPath("advForm"), "C:\\kalvo7\\kalvointerface\\advForm\\");
    EXPECT_EQ(window_kit::CommonSkinFolderPath(), "C:\\kalvo7\\kalvointerface\\common\\");
}

}  // namespace
