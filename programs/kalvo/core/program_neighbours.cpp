// Where the program assembles the openers of the windows the main window opens
// (NeighbourWindows): the book chooser, the notebook manager, the review window
// with its group stamp, the selector and the review style, the tests and the
// book dialogs. The games add theirs as their library loads.
#include "programs/kalvo/core/neighbour_windows.h"

#include <QLabel>

#include "platform/text/gbk.h"
#include "programs/kalvo/books/new_note_form.h"
#include "programs/kalvo/books/select_book_form.h"
#include "programs/kalvo/books/transfer_forms.h"
#include "programs/kalvo/books/transfer_messages.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_window_link.h"
#include "programs/kalvo/exams/exam_forms.h"
#include "programs/kalvo/plan/plan_openers.h"
#include "programs/kalvo/review/review_form.h"
#include "window-kit/control_identity.h"

NeighbourWindows ProgramNeighbours() {
    NeighbourWindows windows;
    windows.run_selector = [](int learned_only, const std::string& mode, const std::string& result_file,
                              const std::string& host) {
        KalvoPlan::RunSelector(learned_only, mode, result_file, host);
    };
    windows.show_review_style = KalvoPlan::ShowReviewStyle;
    windows.load_book_chooser = []() -> QWidget* { return SelectBookForm::LoadForLearner(); };
    windows.load_notebook_manager = []() -> QWidget* { return NewNoteForm::Load(); };
    windows.load_review_window = []() -> QWidget* { return ReviewForm::Load(); };
    windows.learn_whole_group = [](QWidget* review_window) {
        if (auto* review = qobject_cast<ReviewForm*>(review_window)) review->LearnWholeGroup();
    };
    windows.show_rearrange = [] {
        rearrangeForm regroup(MainWindow().Window());
        regroup.exec();
    };
    windows.show_note_to_book = [] {
        NoteToBookForm convert(MainWindow().Window());
        convert.exec();
        // An emptied notebook stays the study object, with no words.
        if (convert.Outcome() == NotebookTransfer::Outcome::kDone && KalvoGlobals::CurWordCount == 0)
            if (auto* panel = qobject_cast<QLabel*>(window_kit::controlByIndex(MainWindow().Window(), "pnCurrentBook", 0)))
                panel->setText(QString::fromStdString(platform::gbk_to_utf8(
                    std::string(TransferMessages::kStudyContent) + KalvoGlobals::CurBookTitle +
                    std::string(TransferMessages::kNoWordsSuffix))));
    };
    windows.show_test_mode = exams::ShowTestMode;
    windows.show_test_setup = [run = windows.run_selector] { exams::ShowTestSetup(run); };
    windows.load_test_window = exams::LoadTestWindow;
    return windows;
}

NeighbourWindows& Neighbours() {
    static NeighbourWindows windows = ProgramNeighbours();
    return windows;
}

