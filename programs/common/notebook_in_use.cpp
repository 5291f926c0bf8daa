// The notebook-in-use flags, read and written in one place.
#include "programs/common/notebook_in_use.h"

#include <string>

#include "platform/presence/presence.h"
#include "programs/common/settings.h"

namespace NotebookInUse {

bool Mark(std::string_view learner_folder, int notebook, bool in_use) {
    if (notebook < 0 || notebook >= LearnerSettings::kNotebookCount) return false;
    const LearnerSettings learner{std::string(learner_folder)};
    const bool saved =
        learner.Save(LearnerSettings::NotebookInUseKey(notebook), in_use ? LearnerKeys::kInUse : LearnerKeys::kNotInUse);
    // The ini copy is for programs of older editions only: its failure is no failure here.
    LearnerIni::WriteNotebookInUse(learner_folder, notebook, in_use);
    // Reports the settings write alone, whatever became of the ini copy.
    return saved;
}

bool MarkAll(std::string_view learner_folder, bool in_use) {
    bool saved = true;
    // Mark stands left of the && so that it runs for each notebook even after a failure; the other
    // way round, the first failure would skip the rest.
    for (int n = 0; n < LearnerSettings::kNotebookCount; ++n) saved = Mark(learner_folder, n, in_use) && saved;
    return saved;
}

bool IsInUse(std::string_view learner_folder, int notebook) {
    if (notebook < 0 || notebook >= LearnerSettings::kNotebookCount) return false;
    const LearnerSettings learner{std::string(learner_folder)};
    const std::string flag = learner.Get(LearnerSettings::NotebookInUseKey(notebook), LearnerKeys::kNotInUse);
    if (!flag.starts_with(LearnerKeys::kInUse)) return false;
    if (platform::presence::window_exists(kMainProgramTitle)) return true;
    // The result is not needed: the notebook counts as free even if the reset cannot be saved, and
    // a "yes" that remains is tested again on the next call.
    Mark(learner_folder, notebook, false);
    return false;
}

}  // namespace NotebookInUse
