// The book chooser as the main window uses it at its load and after a change
// of learner, without the chooser's window class (select_book_form.h).
#pragma once

namespace BookChooser {

// The learner's default book made current again, the chooser unseen: 1 when it
// is, 0 when no book is (CurBook "").
int RestoreDefaultBook();

}  // namespace BookChooser
