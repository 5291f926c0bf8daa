// The strip program's entry: the start routine, then, for now, the end of the
// run: the strip window that shows the words is not part of this build yet.
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>

#include "learning-data/caddock/records/book_library.h"
#include "programs/common/detail.h"
#include "programs/common/functions.h"
#include "programs/common/notice_box.h"
#include "programs/orvenda/ov_main.h"
#include "programs/orvenda/strip_state.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    comFunctions::SetCommandArgs(arguments);
    QApplication application(argc, argv);
    // Without a screen no one could answer a box: the notices then go to
    // standard error, as the libraries' own do.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) NoticeBox::Install();
    comFunctions::InstallEventPump();
    const OvMain::StartResult start = OvMain::Main(arguments);
    if (start.ready) {
        const StripState& s = Strip();
        std::cerr << "orvenda: ready on " << (s.IsNotebook ? "notebook " : "book ") << s.CurBook
                  << "; the strip window is not built yet, so the start ends here\n";
    }
    caddock::vcCloseBookLib();
    Detail::CloseDetailDictionaries();
    OvMain::RemovePronFont();
    OvMain::InstanceRegistration.reset();
    return start.exit_code;
}
