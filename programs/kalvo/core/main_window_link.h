// MainWindowLink: the way back to the main window from the windows it opens
// (the review window, the book chooser, the notebook manager, the test and
// game windows), so that none of them needs the main window's own header. The
// main window fills it when it loads; every call asks for the main window
// loaded now and does nothing while there is none.
#pragma once

#include <functional>

class QWidget;

struct MainWindowLink {
    std::function<QWidget*()> window;             // the loaded main window, nullptr when none
    std::function<void()> handle_win_max_button;  // its title band follows the background switch
    std::function<void()> book_selected;          // a book became the current study
    std::function<void()> notebook_selected;      // a notebook did, or its word count changed

    QWidget* Window() const { return window ? window() : nullptr; }
    void HandleWinMaxButton() const {
        if (handle_win_max_button) handle_win_max_button();
    }
    void BookSelected() const {
        if (book_selected) book_selected();
    }
    void NotebookSelected() const {
        if (notebook_selected) notebook_selected();
    }
};

// The program's one link.
MainWindowLink& MainWindow();
