// For the tests of windows that must keep to what they were opened on: another
// learner, "ann", made current beside the installation's learner as a change
// of learner does (her folder, her settings section), with a book and no
// notebook chosen in the main window.
#pragma once

#include <filesystem>

#include "learning-data/caddock/records/frame.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "test-support/learner/demo_learner.h"

// Ann's folder, under `root`, now the current folder.
inline std::filesystem::path MakeOtherLearnerCurrent(const std::filesystem::path& root) {
    const std::filesystem::path ann = root / "ann.KVR";
    test_learner::EnterLearnerFolder(root, "ann.KVR");
    KalvoGlobals::CurBook = "1b1";
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::CurNotebookNo = 7;
    caddock::vcSetReviewNoteBookFlag(0);
    return ann;
}
