// The synthesis window of ISO/IEC 11172-3 as exact integers (synthesis_window.cpp).
#pragma once
#include <cstdint>

namespace brambix::mpeg {

extern const int32_t kSynthesisWindowTimes65536[512];

}  // namespace brambix::mpeg
