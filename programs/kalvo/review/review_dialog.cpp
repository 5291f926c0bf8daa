// The review dialogs' meta-object; everything else is SkinnedDialog's.
#include "programs/kalvo/review/review_dialog.h"
