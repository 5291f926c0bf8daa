// The library frame of brambix: the load check every program calls at start.
#pragma once

#include "common/api.h"

namespace brambix {

// Does nothing: calling it early makes a missing library show at start.
BRAMBIX_API void vcLoadLuncommon();
BRAMBIX_API void vcTmpTest();

}  // namespace brambix
