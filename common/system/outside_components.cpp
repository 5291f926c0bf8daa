// Outside components with no counterpart on this desktop.
#include "common/system/suite_programs.h"

namespace brambix {

int vcIfArvenny5Running() { return 0; }
int vcMakeSureGenieCharacterExist() { return 0; }

}  // namespace brambix
