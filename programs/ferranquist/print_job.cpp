// The system's printers for the print jobs.
#include "programs/ferranquist/print_job.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "programs/ferranquist/mainbas.h"

namespace CardPrint {
namespace {

const char* PdfNameOf(PrintKind kind) { return kind == PrintKind::Booklet ? "booklet.pdf" : "cards.pdf"; }

// A default printer is used at once, without a dialog; the dialog comes only where the system has
// none. The null returned for a closed dialog passes through NewPrintJob unchanged, so callers
// must test for it.
std::unique_ptr<PrintSurface> SystemJob(QWidget* parent, PrintKind kind) {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) return std::make_unique<PrinterSurface>(std::make_unique<QPrinter>(printer, QPrinter::HighResolution));
    // No printer: the dialog, preset to a PDF file among the print files.
    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(QDir(QString::fromStdString(Mainbas::AppPath))
                               .filePath(QString::fromStdString(std::string(Mainbas::kOutputFolder)) + "/" + PdfNameOf(kind)));
    QPrintDialog dialog(pdf.get(), parent);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<PrinterSurface>(std::move(pdf));
}

// The static inside the function is built on the first call, and SetSurfaceMaker and NewPrintJob
// share that one object.
SurfaceMaker& Maker() {
    static SurfaceMaker maker;
    return maker;
}

}  // namespace

void SetSurfaceMaker(SurfaceMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<PrintSurface> NewPrintJob(QWidget* parent, PrintKind kind) {
    // An empty std::function tests as false, which is how setting an empty maker brings the
    // system's printers back. A maker is not told the kind.
    return Maker() ? Maker()(parent) : SystemJob(parent, kind);
}

}  // namespace CardPrint
