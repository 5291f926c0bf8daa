// The windows of the later parts of the program that the main window opens:
// the book chooser, the notebook manager, the review window with its selector
// and review-style window, the tests, the games and the two book dialogs. Each
// part puts its opener here when it arrives; until then the main window's road
// stops where it needs the window and shows the notice that the function is not
// available yet. The openers behave as the windows' loads and modal shows do:
// a loaded window that could prepare itself has set KalvoGlobals::FormReady to 1.
// A loaded window the main window shows stands in its place: the main window
// is hidden and comes back when that window goes.
#pragma once

#include <functional>
#include <string>

class QWidget;

struct NeighbourWindows {
    // "btSelectBook": loads the book chooser with its Tag "RealSelect" (not shown).
    std::function<QWidget*()> load_book_chooser;
    // Loads the notebook manager (not shown); nullptr when it cannot be loaded.
    std::function<QWidget*()> load_notebook_manager;
    // Loads the review window for the KalvoGlobals the road has set (not shown).
    std::function<QWidget*()> load_review_window;
    // The group learning's stamp of the group's new pages (ReviewForm::LearnWholeGroup).
    std::function<void(QWidget* review_window)> learn_whole_group;
    // SelectorMain::RunSelector(learned-only flag, mode, result file, host id).
    std::function<void(int learned_only, const std::string& mode, const std::string& result_file,
                       const std::string& host)>
        run_selector;
    // Modal windows that set KalvoGlobals::ChosenReviewStyle, KalvoGlobals::TestKind.
    std::function<void()> show_review_style;
    std::function<void()> show_test_mode;
    std::function<void()> show_test_setup;
    // Loads the choice-test window (not shown).
    std::function<QWidget*()> load_test_window;
    // Modal dialogs: the games, the regrouping of a book, a notebook made a book.
    std::function<void()> show_games;
    std::function<void()> show_rearrange;
    std::function<void()> show_note_to_book;
};

// The program's one set of openers, at first those of the windows that exist.
NeighbourWindows& Neighbours();
NeighbourWindows ProgramNeighbours();
