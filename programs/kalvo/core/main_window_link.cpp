/*
 * Keeps the one link in a function-local static, empty until the main window fills it.
 */
#include "programs/kalvo/core/main_window_link.h"

MainWindowLink& MainWindow() {
    static MainWindowLink link;
    return link;
}
