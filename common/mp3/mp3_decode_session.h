// Mp3DecodeSession: brambix's own decoder set up for one MP3 file, as every
// MP3-to-WAV conversion and every MP3 digest uses it (internal to brambix).
// It makes the decoder, registers the MPEG audio codec and the file input,
// opens the file, hands out one decoded frame at a time and releases it all at
// the end. Damaged frames are skipped; the end of the stream and any other
// decoder failure end it.
#pragma once

#include <string_view>

#include "common/decoder/audio_decoder.h"

namespace brambix {

class Mp3DecodeSession {
public:
    Mp3DecodeSession() = default;
    Mp3DecodeSession(const Mp3DecodeSession&) = delete;
    Mp3DecodeSession& operator=(const Mp3DecodeSession&) = delete;
    ~Mp3DecodeSession();

    // false when the decoder cannot be set up for the file (nothing is kept then).
    bool open(std::string_view mp3_path);
    // The next decoded frame into block(); false at the end of the stream.
    // A frame whose samples would not fit the codec's buffer ends the stream too.
    bool next_frame();
    // Positions at a time counted from the stream's start; false on failure.
    bool seek_seconds(float seconds);

    const decoder::DecodedBlock& block() const { return decoder_->block; }
    const decoder::StreamStatus& status() const { return decoder_->status; }
    const decoder::InputState& input() const { return decoder_->input; }

private:
    void release();

    decoder::AudioDecoder* decoder_ = nullptr;
    bool input_made_ = false;
    bool input_open_ = false;
};

}  // namespace brambix
