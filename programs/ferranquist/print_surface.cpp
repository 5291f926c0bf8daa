// The printed page on a QPrinter and the recording one.
#include "programs/ferranquist/print_surface.h"

#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "platform/text/gbk.h"

namespace CardPrint {
namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kMillimetresPerInch = 25.4;

struct Paper {
    int code;
    QPageSize::PageSizeId id;
    double width_mm, height_mm;
};
// Code 13 is JIS B5; Qt's plain B5 is the smaller ISO size.
constexpr Paper kPapers[] = {{kPaperA4, QPageSize::A4, 210, 297}, {kPaperB5, QPageSize::JisB5, 182, 257}};

// Null for a code outside the table; Begin then returns false and the paper size functions return
// 0.
const Paper* FindPaper(int code) {
    for (const Paper& paper : kPapers)
        if (paper.code == code) return &paper;
    return nullptr;
}

// Rounds to the nearest twip: 210 mm / 25.4 * 1440 is 11905.5 and a little more, giving 11906, and
// 297 mm gives 16838.
int Twips(double millimetres) { return static_cast<int>(std::nearbyint(millimetres / kMillimetresPerInch * kTwipsPerInch)); }

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

}  // namespace

int PaperWidthTwips(int paper_code) {
    const Paper* paper = FindPaper(paper_code);
    return paper ? Twips(paper->width_mm) : 0;
}

int PaperHeightTwips(int paper_code) {
    const Paper* paper = FindPaper(paper_code);
    return paper ? Twips(paper->height_mm) : 0;
}

PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

// A job left without End() is ended here, while the printer still exists. The members keep that
// order too: painter_ is declared after printer_ and so is destroyed before it.
PrinterSurface::~PrinterSurface() {
    if (painter_ && painter_->isActive()) painter_->end();
}

std::unique_ptr<PrinterSurface> PrinterSurface::ToPdf(const std::string& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    return std::make_unique<PrinterSurface>(std::move(printer));
}

// Has to succeed before anything is measured or drawn, since painter_ is null until then and the
// scale is not yet known. The page is set up before the painter begins, because starting it opens
// the first page.
bool PrinterSurface::Begin(int paper_code) {
    const Paper* paper = FindPaper(paper_code);
    if (!paper) return false;
    printer_->setPageSize(QPageSize(paper->id));
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setDuplex(QPrinter::DuplexNone);
    printer_->setFullPage(false);  // the origin is the printable area's corner
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) return false;
    // The resolution is in dots per inch: at 1200 dpi a twip is 1200 / 1440 = 0.833 dots, so 720
    // twips, half an inch, become 600 dots.
    units_per_twip_ = printer_->resolution() / kTwipsPerInch;
    // The size is read back from the printer's own layout, not from kPapers. fullRect includes the
    // margins, whereas drawing starts at the printable corner, so a layout that centres on Width()
    // has to allow for the difference.
    const QRectF sheet = printer_->pageLayout().fullRect(QPageLayout::Inch);
    width_ = static_cast<int>(std::nearbyint(sheet.width() * kTwipsPerInch));
    height_ = static_cast<int>(std::nearbyint(sheet.height() * kTwipsPerInch));
    painter_->setPen(QPen(Qt::black, 0, Qt::SolidLine));  // one device dot wide
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

double PrinterSurface::DeviceUnits(int twips) const { return twips * units_per_twip_; }

// The base class setters change only the stored font, never the painter, so measuring and drawing
// both call this first. Without it a text would use the font of an earlier step.
void PrinterSurface::ApplyFont() {
    QFont font(Screen(Font().name));
    font.setPointSizeF(Font().size);
    font.setBold(Font().bold);
    font.setItalic(Font().italic);
    painter_->setFont(font);
}

int PrinterSurface::TextWidth(std::string_view gbk) {
    ApplyFont();
    // The metrics are in device dots and are divided back into twips: at 1200 dpi, 500 dots make
    // 600 twips.
    return static_cast<int>(std::nearbyint(painter_->fontMetrics().horizontalAdvance(Screen(gbk)) / units_per_twip_));
}

// The height comes from the font alone, so the text is not looked at and an empty one is as high
// as any other.
int PrinterSurface::TextHeight(std::string_view) {
    ApplyFont();
    return static_cast<int>(std::nearbyint(painter_->fontMetrics().height() / units_per_twip_));
}

void PrinterSurface::DrawText(int x, int y, std::string_view gbk) {
    ApplyFont();
    // QPainter places text by its baseline.
    const QFontMetricsF metrics(painter_->font(), printer_.get());
    // With y at 720 twips, 1200 dpi and an ascent of 150 dots, the baseline lies at 600 + 150 =
    // 750 dots.
    painter_->drawText(QPointF(DeviceUnits(x), DeviceUnits(y) + metrics.ascent()), Screen(gbk));
}

void PrinterSurface::DrawLine(int x1, int y1, int x2, int y2) {
    painter_->drawLine(QPointF(DeviceUnits(x1), DeviceUnits(y1)), QPointF(DeviceUnits(x2), DeviceUnits(y2)));
}

bool PrinterSurface::NewPage() { return printer_->newPage(); }

// Afterwards the painter is inactive, so the destructor does not end it a second time.
bool PrinterSurface::End() { return painter_->end(); }

// Steps recorded earlier are not cleared, so a surface used for a second job holds the steps of
// both.
bool RecordingSurface::Begin(int code) {
    if (fail_begin || !FindPaper(code)) return false;
    paper_code = code;
    width_ = PaperWidthTwips(code);
    height_ = PaperHeightTwips(code);
    return true;
}

int RecordingSurface::TextWidth(std::string_view gbk) {
    // Capitals are wider, so that centring shows whose width was taken.
    double units = 0;
    for (char c : gbk) units += (c >= 'A' && c <= 'Z') ? 1.4 : 1.0;
    // "Cat" at 10.5 points counts 1.4 + 1 + 1 = 3.4 units, and 3.4 * 105 makes 357 twips.
    return static_cast<int>(std::nearbyint(Font().size * 10 * units));
}

int RecordingSurface::TextHeight(std::string_view) { return static_cast<int>(std::nearbyint(Font().size * 20)); }

void RecordingSurface::DrawText(int x, int y, std::string_view gbk) {
    // The step holds its own copy of the font, so later setter calls do not change what was
    // recorded.
    steps_.push_back({PrintStep::Kind::Text, x, y, 0, 0, std::string(gbk), Font()});
}

void RecordingSurface::DrawLine(int x1, int y1, int x2, int y2) {
    steps_.push_back({PrintStep::Kind::Line, x1, y1, x2, y2, {}, {}});
}

bool RecordingSurface::NewPage() {
    steps_.push_back({PrintStep::Kind::NewPage, 0, 0, 0, 0, {}, {}});
    return true;
}

bool RecordingSurface::End() {
    steps_.push_back({PrintStep::Kind::End, 0, 0, 0, 0, {}, {}});
    return true;
}

std::vector<std::vector<PrintStep>> RecordingSurface::Pages() const {
    // Starts with one page for the steps before the first page end. Without steps the result is
    // one empty page, and a NewPage at the very end leaves an empty last page.
    std::vector<std::vector<PrintStep>> pages(1);
    for (const PrintStep& step : steps_) {
        if (step.kind == PrintStep::Kind::NewPage) pages.emplace_back();
        else if (step.kind != PrintStep::Kind::End) pages.back().push_back(step);
    }
    return pages;
}

}  // namespace CardPrint
