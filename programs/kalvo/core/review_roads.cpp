// The main window's roads into the review window: first learning page by page
// or unit by unit, first learning of a group from the study plan, the review of
// the pages or units the selector chose, and at the close the last review of
// the hidden notebook of wrong answers (notebook 20). Each road sets the
// program-wide variables the review window reads, runs the selector where a
// choice is needed, reads the book's selection file ("<book>.sel" in the
// learner folder) and deletes it at once, and shows the review window only when
// its load could prepare it.
#include <algorithm>
#include <cstdlib>

#include <QGuiApplication>

#include "common/files/int_array_file.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/main_form_messages.h"
#include "programs/kalvo/core/neighbour_windows.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/unit_file.h"
#include "learning-data/caddock/display/word_display.h"
#include "learning-data/caddock/records/word_tags.h"

namespace {

constexpr std::string_view kHost = "kalvo";  // the selector then records the reviews
constexpr int kUnitFirstLearning = 201;
constexpr int kUnitReview = 200;

// The selector's modes by review style (0 all, 1 manual, 2 automatic).
constexpr std::string_view kPageModes[] = {"NormalAll", "NormalManual", "NormalAuto"};
constexpr std::string_view kUnitModes[] = {"UnitAll", "UnitManual", "UnitAuto"};

int ShowGradeSetting() {
    return std::atoi(
        cmKalvoCommon::GetUserSetting(LearnerKeys::kShowGrade.name, LearnerKeys::kShowGrade.default_value).c_str());
}

std::string UnitFileOfCurrentBook() { return KalvoGlobals::CurBook + ".dir"; }

int UnitsOfCurrentBook() { return std::max(caddock::vcGetTotalUnitsInFile(UnitFileOfCurrentBook()), 0); }

std::string ReviewCaption() {
    return std::string(MainFormMessages::kReviewCaption) + "[" + KalvoGlobals::CurBookTitle + "]";
}

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

void MainForm::StartLearningRoad() {
    KalvoGlobals::GroupFirstPage = -1;
    KalvoGlobals::GroupLastPage = -1;
    KalvoGlobals::ShowGradeFlag = ShowGradeSetting();
}

bool MainForm::OpenReviewWindow(std::string_view caption, const std::function<void(QWidget*)>& before_show) {
    const NeighbourWindows& windows = Neighbours();
    if (!windows.load_review_window) {
        ShowNotAvailableYet();
        return false;
    }
    WaitCursor wait;
    return OpenInPlaceOfMain(windows.load_review_window, caption, before_show);
}

std::vector<std::int32_t> MainForm::RunSelection(int learned_only, const std::string& mode) {
    const std::string selection_file = KalvoGlobals::CurBook + ".sel";
    Neighbours().run_selector(learned_only, mode, selection_file, std::string(kHost));
    std::vector<std::int32_t> chosen(static_cast<std::size_t>(brambix::vcGetIntArrayFileElements(selection_file)));
    if (!chosen.empty()) {
        int read = brambix::vcReadIntArrayFromFile(selection_file, chosen, static_cast<int>(chosen.size()));
        chosen.resize(static_cast<std::size_t>(std::max(read, 0)));
    }
    // Read whole and gone at once, an empty one too, so no old choice is ever read again.
    comFunctions::DeleteFileForced(selection_file);
    return chosen;
}

void MainForm::StartFirstLearning() {
    StartLearningRoad();
    if (KalvoGlobals::BookHasUnits) {
        CopyDirFile();
        KalvoGlobals::IsFirstLearning = 0;
        KalvoGlobals::UnitMode = kUnitFirstLearning;
        const int units = UnitsOfCurrentBook();
        KalvoGlobals::UnitCount = units;
        KalvoGlobals::ChosenUnitCount = units;
        KalvoGlobals::ChosenUnits.resize(static_cast<std::size_t>(units));
        for (int unit = 0; unit < units; ++unit) KalvoGlobals::ChosenUnits[static_cast<std::size_t>(unit)] = unit;
    } else {
        KalvoGlobals::IsFirstLearning = -1;
    }
    OpenReviewWindow();
}

void MainForm::StartGroupLearning() {
    StartLearningRoad();
    if (!Neighbours().run_selector) {
        ShowNotAvailableYet();
        return;
    }
    const std::vector<std::int32_t> group = RunSelection(0, "Group");
    if (group.size() < 2) return;  // the plan was left without a group
    KalvoGlobals::GroupFirstPage = group[0];
    KalvoGlobals::GroupLastPage = group[1];
    KalvoGlobals::ShowGradeFlag = ShowGradeSetting();
    KalvoGlobals::IsFirstLearning = -1;
    OpenReviewWindow({}, [](QWidget* review_window) {
        if (Neighbours().learn_whole_group) Neighbours().learn_whole_group(review_window);
    });
}

void MainForm::ToReviewBook() {
    StartLearningRoad();
    KalvoGlobals::IsFirstLearning = 0;
    KalvoGlobals::FormReady = 0;
    if (KalvoGlobals::IsNotebook) {
        if (KalvoGlobals::CurWordCount <= 0) {
            ShowMainFormMessage(MainFormMessages::kEmptyNotebook);
            return;
        }
        OpenReviewWindow(ReviewCaption());
        return;
    }
    // Only a book with a learned page (or unit) has anything to review.
    const bool units = KalvoGlobals::BookHasUnits != 0;
    if (units) KalvoGlobals::UnitMode = kUnitReview;
    const bool learned = units ? caddock::vcIfBookLearnedByUnit(UnitFileOfCurrentBook()) == 1
                               : caddock::vcIfBookLearned(KalvoGlobals::CurBook) == 1;
    if (!learned) {
        ShowMainFormMessage(MainFormMessages::kBookNotLearned);
        return;
    }
    const NeighbourWindows& windows = Neighbours();
    if (!windows.show_review_style || !windows.run_selector) {
        ShowNotAvailableYet();
        return;
    }
    KalvoGlobals::ChosenReviewStyle = -1;
    windows.show_review_style();
    const int style = KalvoGlobals::ChosenReviewStyle;
    if (style < 0 || style > 2) {
        KalvoGlobals::ChosenReviewStyle = -1;
        return;
    }
    if (units) {
        KalvoGlobals::UnitCount = UnitsOfCurrentBook();
        KalvoGlobals::ChosenUnits = RunSelection(-1, std::string(kUnitModes[style]));
        KalvoGlobals::ChosenUnitCount = static_cast<int>(KalvoGlobals::ChosenUnits.size());
    } else {
        KalvoGlobals::ChosenPages = RunSelection(-1, std::string(kPageModes[style]));
        KalvoGlobals::ChosenPageCount = static_cast<int>(KalvoGlobals::ChosenPages.size());
    }
    if ((units ? KalvoGlobals::ChosenUnitCount : KalvoGlobals::ChosenPageCount) == 0) {
        KalvoGlobals::ChosenReviewStyle = -1;  // nothing was chosen: no message
        return;
    }
    OpenReviewWindow(ReviewCaption());
}

void MainForm::CloseMainWindow() {
    const std::string mistakes = caddock::notebook_name(caddock::NotebookNumbers::kMistakes);
    KalvoGlobals::CurNotebookNo = caddock::NotebookNumbers::kMistakes;
    caddock::vcSetCurNoteBook(mistakes);
    KalvoGlobals::CurWordCount = std::max(caddock::vcOpenBookTagAndReturnNum(mistakes), 0);
    caddock::vcCloseBookIdx();
    caddock::vcCloseBookTag();
    KalvoGlobals::ReviewingMistakes = 0;
    if (KalvoGlobals::CurWordCount > 0)
        KalvoGlobals::ReviewingMistakes = comInterface::ShowMessageBox(MainFormMessages::kMistakesQuestion, 0) ? -1 : 0;
    if (KalvoGlobals::ReviewingMistakes) {
        KalvoGlobals::IsNotebook = -1;
        caddock::vcSetReviewNoteBookFlag(-1);
        KalvoGlobals::CurBook = mistakes;
        caddock::vcSetCurNoteBook(mistakes);
        KalvoGlobals::PrevUserFolder.clear();
        KalvoGlobals::DegreeColors = KalvoGlobals::kDefaultDegreeColors;
        caddock::vcSetUpperCaseFlag(0);
        KalvoGlobals::IsFirstLearning = 0;
        // Closing that review window ends the program (ReturnFromWindow).
        if (OpenReviewWindow()) return;
    }
    EmptyMistakesNotebookAndEnd();
}

void MainForm::EmptyMistakesNotebookAndEnd() {
    caddock::vcSetCurNoteBook(caddock::notebook_name(caddock::NotebookNumbers::kMistakes));
    caddock::vcDeleteNoteBook();
    close();
}
