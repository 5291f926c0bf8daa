// PictureControl: the kit's picture control, a windowless image of a window
// design. It shows one picture at its natural size (loading a picture resizes
// it), keeps its design picture until a picture file is loaded, and reports the
// left mouse button's down, moves and up, then a click when the button went up
// over the control it went down on (click after release, as the look handlers
// expect: the button has its normal picture back when the action runs).
#pragma once

#include <string>
#include <string_view>

#include <QPixmap>
#include <QWidget>

#include "window-kit/api.h"

namespace window_kit {

class WINDOW_KIT_API PictureControl : public QWidget {
    Q_OBJECT
public:
    PictureControl(QWidget* parent, const QString& name, int index, const QString& tag);

    QString tag() const;
    int index() const;

    // The picture of the window design, shown until a picture file replaces it.
    void setDesignPicture(const QPixmap& picture);
    // Loads a picture file (suite text, resolved without regard to case). False,
    // with the present picture kept, when the file cannot be read as a picture.
    bool loadPicture(std::string_view suite_path);

    QPixmap picture() const { return picture_; }
    // The file of the picture shown ("" for the design picture) and how many
    // files were loaded so far.
    const std::string& pictureFile() const { return picture_file_; }
    int pictureLoads() const { return picture_loads_; }

signals:
    void mouseDown(PictureControl* control);
    void mouseMove(PictureControl* control);
    void mouseUp(PictureControl* control);
    void click(PictureControl* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void show_picture(const QPixmap& picture);

    QPixmap picture_;
    std::string picture_file_;
    int picture_loads_ = 0;
    bool left_down_ = false;
};

}  // namespace window_kit
