// The kit's test fixture.
#include "kit_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include "platform/paths/paths.h"
#include "window-kit/skin-generator/gif_writer.h"
#include "window-kit/link_openers.h"
#include "window-kit/skin_root.h"

namespace kit_test {

// The helpers give the kit's tests one QApplication and a temporary skin folder. The SkinFixture
// constructor makes the application first and then registers the folder as skin root; addPicture
// writes files below it, and shown cuts the same root off again, so tests can compare short paths.
// The application is created on the first call and not deleted. Its arguments are static because
// QApplication needs them for as long as it lives.
QApplication& app() {
    static int argc = 1;
    static char name[] = "window_kit_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        auto* made = new QApplication(argc, argv);
        window_kit::SetLinkOpeners({});  // no test starts a browser or a mail program
        return made;
    }();
    return *application;
}

SkinFixture::SkinFixture() {
    app();
    EXPECT_TRUE(dir_.isValid());
    root_ = platform::to_suite_path(dir_.path().toStdString());
    window_kit::SetSkinRoot(root_);
}

void SkinFixture::addPicture(const QString& relative, QSize size, QColor colour) {
    const QString path = dir_.filePath(relative);
    // Saving an image does not create missing folders, so the parent is made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // Qt can read GIF but has no writer for it, so these files go through WriteGif.
    if (relative.endsWith(".gif", Qt::CaseInsensitive))
        ASSERT_TRUE(WriteGif(image, path, Qt::white)) << path.toStdString();
    else
        ASSERT_TRUE(image.save(path)) << path.toStdString();
}

void SkinFixture::addGroupPictures() {
    for (const char* name : {"checkbox", "checkbox-s", "checkbox-d", "checkbox-ds", "radio", "radio-s", "radio-d",
                             "radio-ds"})
        addPicture(QStringLiteral("common/%1.gif").arg(name), {16, 16}, Qt::blue);
}

std::string SkinFixture::shown(const window_kit::PictureControl* control) const {
    const std::string& file = control->pictureFile();
    if (file.empty()) return {};
    const std::string prefix = root_ + "\\";
    // A file from elsewhere keeps its full path behind a marker, so a failed comparison shows
    // where the picture came from.
    return file.starts_with(prefix) ? file.substr(prefix.size()) : "outside: " + file;
}

window_kit::PictureControl* addControl(QWidget* form, const char* name, int index, const char* tag, QPoint pos) {
    auto* control = new window_kit::PictureControl(form, name, index, tag);
    QPixmap design(30, 16);
    design.fill(Qt::gray);
    control->setDesignPicture(design);
    control->move(pos);
    return control;
}

}  // namespace kit_test
