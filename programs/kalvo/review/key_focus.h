// Which control of the review window receives the learner's keys. The note box
// keeps them while the learner types a note; a press on anything else of the
// window (a word row, a degree icon, the bookmark box, the page bar, a button,
// the detail pane) hands them back to the window's hot keys, so that a digit
// after a click on another row sets that row's degree instead of going into
// the note.
#pragma once

namespace review {

enum class KeyReceiver { HotKeys, NoteBox };

// What the mouse pressed inside the review window.
enum class Pressed { NoteBox, WordRow, Meaning, Pronunciation, DegreeIcon, TmpDegreeIcon, Bookmark, PageBar, Button, DetailPane };

KeyReceiver ReceiverAfterPress(Pressed pressed);

}  // namespace review
