#include "programs/kalvo/core/card_hand_over.h"

#include "learning-data/caddock/cards/print_files.h"
#include "learning-data/caddock/records/frame.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_form_messages.h"
#include "programs/kalvo/core/road_messages.h"

namespace CardHandOver {

namespace {
constexpr int kCardListPrintType = 3;  // a word line and a meaning line
}

std::string FindProgram() {
    // Stored either way: "C:\...\" or a POSIX path, with or without its final separator.
    const std::string stored = ProgramSettings::CardProgramInstallPath();
    const std::string folder = stored.empty() ? std::string() : platform::resolve_path(stored);
    std::string program = platform::sibling_program_path(folder, std::string(kProgram) + ".exe");
    // Without a stored folder only the one beside us counts ("./" would be the learner's folder).
    if (folder.empty() && !program.starts_with('/')) program.clear();
    if (program.empty() || !platform::is_regular_file(program)) {
        ShowMainFormMessage(MainFormMessages::kCardProgramMissing);
        return {};
    }
    return program;
}

bool WriteListAndStart(const std::string& program, std::span<const std::int32_t> offsets) {
    const std::string folder = KalvoGlobals::AppPath + "/tmpfile/";
    if (caddock::vcCreatePrintFile(folder + std::string(kListName), static_cast<int>(offsets.size()), offsets,
                                   kCardListPrintType) != caddock::kResultOk) {
        ShowMainFormMessage(MainFormMessages::kPrintFileError, platform::NoticeIcon::Warning);
        return false;
    }
    return ReportedStart(platform::start_detached(program, {folder, std::string(kListName)}), kProgram);
}

}  // namespace CardHandOver
