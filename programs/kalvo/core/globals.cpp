/*
 * Resets the state that the windows share and the learner's notebook-in-use marks. The marks are
 * written for the learner in UserFolder, so that must be set beforehand.
 */
#include "programs/kalvo/core/globals.h"

#include "programs/common/settings.h"
#include "platform/presence/presence.h"

namespace KalvoGlobals {

void SetInitialValues() {
    // -1 stands for no notebook, since 0 is a real notebook's number.
    CurNotebookNo = -1;
    IsNotebook = 0;
    GroupFirstPage = -1;
    GroupLastPage = -1;
    CurBook.clear();
    PrevUserFolder.clear();
    ReviewingMistakes = 0;
    DegreeColors = kDefaultDegreeColors;
}

void ResetNotebookInUseFlags() {
    LearnerSettings learner(UserFolder);
    for (int i = 0; i < LearnerSettings::kNotebookCount; ++i)
        learner.Save(LearnerSettings::NotebookInUseKey(i), LearnerKeys::kNotInUse);
    // The ini file of older editions knew only three notebooks.
    if (UserFolder.empty()) return;
    for (int i = 0; i < 3; ++i) LearnerIni::WriteNotebookInUse(UserFolder, i, false);
}

void ResetBookCounters() {
    CurWordCount = 0;
    CurPage = 0;
}

}  // namespace KalvoGlobals
