#include "common/frame/frame.h"

namespace brambix {

void vcLoadLuncommon() {}
void vcTmpTest() { vcLoadLuncommon(); }

}  // namespace brambix
