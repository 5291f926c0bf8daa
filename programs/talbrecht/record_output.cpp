// The output folder, free space, hourglass and status picture of the file-making windows.
#include "programs/talbrecht/record_output.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStorageInfo>

#include "common/windows/qt_canvas.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/talbrecht/recorder_messages.h"
#include "programs/talbrecht/recordmain.h"

namespace RecordOutput {

namespace {

// Paints the status picture of a recording window and shows its output folder and free space. Each
// StatusCanvas drawing goes through Draw, which paints on a pixmap kept for the canvas's whole
// life and then hands it to the label, so earlier drawings stay under later ones. ShowStoredFolder
// sets the lists from the user settings, and ShowFreeSpace then reports on whatever folder the
// list holds when it is called.
class StatusCanvas final : public platform::Canvas {
public:
    explicit StatusCanvas(QLabel* picture) : picture_(picture), pixmap_(picture->size()) {
        // A pixmap created with a size has undefined contents, so it is filled with the window
        // colour before anything is drawn.
        pixmap_.fill(picture->palette().window().color());
    }
    void draw_text(platform::Point at, std::string_view gbk, const platform::TextStyle& style) override {
        Draw([&](brambix::QtCanvas& canvas) { canvas.draw_text(at, gbk, style); });
    }
    platform::Size measure_text(std::string_view gbk, const platform::Font& font) override {
        platform::Size size;
        Draw([&](brambix::QtCanvas& canvas) { size = canvas.measure_text(gbk, font); });
        return size;
    }
    void draw_line(platform::Point from, platform::Point to, platform::Colour colour, int pen_width) override {
        Draw([&](brambix::QtCanvas& canvas) { canvas.draw_line(from, to, colour, pen_width); });
    }
    void fill_rect(const platform::Rect& rect, platform::Colour colour) override {
        Draw([&](brambix::QtCanvas& canvas) { canvas.fill_rect(rect, colour); });
    }
    int draw_text_in_rect(const platform::Rect& rect, std::string_view gbk, const platform::TextStyle& style,
                          unsigned layout) override {
        int height = 0;
        Draw([&](brambix::QtCanvas& canvas) { height = canvas.draw_text_in_rect(rect, gbk, style, layout); });
        return height;
    }

private:
    template <typename Drawing>
    void Draw(Drawing drawing) {
        {
            // The inner block ends the painter before the label receives the pixmap, which must
            // not be shared while it is still being painted on.
            QPainter painter(&pixmap_);
            brambix::QtCanvas canvas(painter);
            // A new QtCanvas is made for each drawing, so the style held by this object has to be
            // handed over every time.
            canvas.set_current_style(current_style());
            drawing(canvas);
        }
        picture_->setPixmap(pixmap_);
        // repaint() paints at once, where update() would only queue an event for the busy event
        // loop.
        picture_->repaint();
    }

    QLabel* picture_;
    QPixmap pixmap_;
};

}  // namespace

void ShowStoredFolder(DriveList* drives, FolderList* folders) {
    // The installation folder goes in first as the fallback; it stays when the stored drive is
    // empty or refused.
    drives->ShowDriveOf(recordmain::AppPath);
    folders->SetPath(recordmain::AppPath);
    const std::string drive = recordmain::GetUserSetting(recordmain::kRecordDriveKey, "c");
    if (!drive.empty() && drives->SetDrive(drive.front())) {
        const std::string folder =
            platform::resolve_path(recordmain::GetUserSetting(recordmain::kRecordPathKey, "\\"));
        if (!folder.empty()) folders->SetPath(folder);
    }
    std::error_code error;
    platform::change_folder(recordmain::AppPath, error);
}

void ShowFreeSpace(const DriveList* drives, const FolderList* folders, QLabel* label) {
    // The free space of the file system the chosen folder lies on; only shown.
    const QStorageInfo storage(QString::fromStdString(folders->Path()));
    if (!storage.isValid() || !storage.isReady()) {
        recordmain::ShowMessage(RecorderMessages::kDriveUnreadable);
        return;
    }
    std::string drive = drives->Drive();
    if (drive.empty()) drive = "c:";
    // Decimal megabytes, rounded down twice: 5368709120 bytes give 5368709, then 5368. The drive
    // letter in the label is display only and does not affect the figure.
    const long long megabytes = storage.bytesAvailable() / 1000 / 1000;
    if (label)
        label->setText(QString::fromStdString(platform::gbk_to_utf8(
            drive.substr(0, 2) + std::string(RecorderMessages::kFreeSpaceMiddle) + std::to_string(megabytes) + "M")));
}

// Qt stacks override cursors, so each one set here needs exactly one restore, which the destructor
// gives even on an early return.
WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

std::unique_ptr<platform::Canvas> MakeStatusCanvas(QLabel* picture) { return std::make_unique<StatusCanvas>(picture); }

}  // namespace RecordOutput
