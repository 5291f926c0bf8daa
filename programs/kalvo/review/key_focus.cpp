/*
 * Gives the note box the keys only when it was pressed itself.
 */
#include "programs/kalvo/review/key_focus.h"

namespace review {

KeyReceiver ReceiverAfterPress(Pressed pressed) {
    return pressed == Pressed::NoteBox ? KeyReceiver::NoteBox : KeyReceiver::HotKeys;
}

}  // namespace review
