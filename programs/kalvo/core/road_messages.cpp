/*
 * Builds the main program's shared notices and shows them through ShowMainFormMessage, which adds
 * the normal caption; ReportedStart turns a process start result into true or false.
 */
#include "programs/kalvo/core/road_messages.h"

#include "platform/process/process.h"
#include "programs/common/form_setup.h"
#include "programs/kalvo/core/main_form_messages.h"

void ShowMainFormMessage(std::string_view text, platform::NoticeIcon icon) {
    platform::notify(comInterface::NormalCaption(), std::string(text), icon);
}

void ShowNotAvailableYet() {
    ShowMainFormMessage(MainFormMessages::kNotAvailableYet, platform::NoticeIcon::Information);
}

std::string ProgramMissingText(std::string_view program) {
    return std::string(MainFormMessages::kProgramMissingHead) + std::string(program) +
           std::string(MainFormMessages::kProgramMissingTail);
}

// Only the three results tested here bring up a message. Another negative result gives false
// silently, and 0 already counts as started.
bool ReportedStart(int result, std::string_view program) {
    if (result == platform::kProgramMissing || result == platform::kProgramNotExecutable ||
        result == platform::kProcessBadArgument) {
        ShowMainFormMessage(ProgramMissingText(program), platform::NoticeIcon::Warning);
        return false;
    }
    return result >= 0;
}
