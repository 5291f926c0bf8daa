// StudyTarget: what a window studies, taken once when it opens: the book or
// notebook, its title, the chosen units and the learner whose records they are.
// The main window's globals change as the learner moves on; a window that writes
// records writes them by its own target, so nothing another window does later
// sends them elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/files.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"

struct StudyTarget {
    std::string book;   // id: base name of the book's or notebook's files
    std::string title;  // GBK
    int notebook = 0;   // 0 or -1
    int notebook_no = -1;
    std::vector<std::int32_t> chosen_units;
    std::string learner_folder;   // absolute: where the learner's records lie
    std::string learner_section;  // the learner's settings section ("<name>.KVR")

    // Fills what is still unset of the learner from where the program stands now.
    void PinLearner() {
        std::error_code error;
        if (learner_folder.empty()) learner_folder = platform::current_folder(error);
        if (learner_section.empty()) learner_section = cmKalvoCommon::UserFolder();
    }
};

// The target the main window's globals name now, the learner pinned.
inline StudyTarget StudyTargetOfGlobals() {
    StudyTarget target;
    target.book = KalvoGlobals::CurBook;
    target.title = KalvoGlobals::CurBookTitle;
    target.notebook = KalvoGlobals::IsNotebook;
    target.notebook_no = KalvoGlobals::CurNotebookNo;
    target.chosen_units = KalvoGlobals::ChosenUnits;
    target.PinLearner();
    return target;
}

// The target's learner is the current one while this lives: its folder the
// current folder (the record routines open files relative to it) and its
// settings section the one the settings routines use; the ones before come back
// after.
class InLearnerFolder {
public:
    explicit InLearnerFolder(const StudyTarget& target) : previous_section_(cmKalvoCommon::UserFolder()) {
        if (!target.learner_section.empty()) cmKalvoCommon::SetUserFolder(target.learner_section);
        std::error_code error;
        previous_ = platform::current_folder(error);
        if (error || target.learner_folder.empty() || target.learner_folder == previous_) {
            previous_.clear();
        } else if (!platform::change_folder(target.learner_folder, error)) {
            previous_.clear();
            entered_ = false;
        }
    }
    // False when the learner folder could not be entered: write nothing then.
    bool Entered() const { return entered_; }
    ~InLearnerFolder() {
        std::error_code error;
        if (!previous_.empty()) platform::change_folder(previous_, error);
        cmKalvoCommon::SetUserFolder(previous_section_);
    }
    InLearnerFolder(const InLearnerFolder&) = delete;
    InLearnerFolder& operator=(const InLearnerFolder&) = delete;

private:
    std::string previous_;
    std::string previous_section_;
    bool entered_ = true;
};
