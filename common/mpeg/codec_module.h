// The MPEG audio codec as a codec module of the audio decoder: the table of
// entry points that DecoderAddCodecModule registers.
#pragma once

#include "common/decoder/codec_module.h"

namespace brambix::mpeg {

// Fills the table of the "MPEG Audio Codec"; 0.
int GetMpegAudioCodec(decoder::CodecModuleTable& table);

}  // namespace brambix::mpeg
