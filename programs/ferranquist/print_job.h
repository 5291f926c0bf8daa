// Where a print job goes: the default printer of the system (CUPS); where there
// is none, the print dialog, which offers a PDF file. Tests put their own
// surfaces in (a recording one, or a PDF file of their choice).
#pragma once

#include <functional>
#include <memory>

#include "programs/ferranquist/print_surface.h"

class QWidget;

namespace CardPrint {

// What is printed; without a printer each kind offers a PDF file of its own
// name in "OutputFiles", so a booklet never overwrites the card sheets.
enum class PrintKind { Cards, Booklet };

// A surface for a new job, not yet begun; none when the learner cancelled.
using SurfaceMaker = std::function<std::unique_ptr<PrintSurface>(QWidget* parent)>;
void SetSurfaceMaker(SurfaceMaker maker);  // an empty one restores the system's
std::unique_ptr<PrintSurface> NewPrintJob(QWidget* parent, PrintKind kind);

}  // namespace CardPrint
