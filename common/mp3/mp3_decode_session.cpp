// Mp3DecodeSession; see mp3_decode_session.h.
#include "common/mp3/mp3_decode_session.h"

#include <string>

#include "common/decoder/file_modules.h"
#include "common/mpeg/codec_module.h"
#include "platform/paths/paths.h"

namespace brambix {

namespace {
// The file input never waits, so a run of "no data yet" answers means a broken input.
constexpr int kMaxNoDataAnswers = 1000;
}  // namespace

Mp3DecodeSession::~Mp3DecodeSession() { release(); }

// Undoes the set-up in reverse order: close the input, delete it, delete the decoder. The flags
// tell how far the set-up came, and the reset at the end makes a second call harmless.
void Mp3DecodeSession::release() {
    if (decoder_ == nullptr) return;
    if (input_open_) decoder::DecoderInputClose(decoder_);
    if (input_made_) decoder::DecoderInputDelete(decoder_);
    decoder::DecoderDelete(decoder_);
    decoder_ = nullptr;
    input_made_ = input_open_ = false;
}

bool Mp3DecodeSession::open(std::string_view mp3_path) {
    // A session can be reused: the previous file is let go first, even if the new one then fails
    // to open.
    release();
    const std::string path = platform::resolve_path(mp3_path);
    if (path.empty() || decoder::DecoderNew(decoder_) != decoder::kOk) {
        decoder_ = nullptr;
        return false;
    }
    decoder::CodecModuleTable codec;
    decoder::InputModuleTable input;
    // The chain stops at its first failure, so input_made_ is true only once the input exists, and
    // release() deletes no input that was never made.
    input_made_ = mpeg::GetMpegAudioCodec(codec) == decoder::kOk &&
                  decoder::DecoderAddCodecModule(decoder_, codec) >= 0 &&
                  decoder::GetFileInputModule(input) == decoder::kOk &&
                  decoder::DecoderAddInputModule(decoder_, input) >= 0 &&
                  decoder::DecoderInputNew(decoder_, path, -1) == decoder::kOk;
    input_open_ = input_made_ && decoder::DecoderInputOpen(decoder_) == decoder::kOk;
    if (!input_open_) release();
    return input_open_;
}

bool Mp3DecodeSession::next_frame() {
    if (decoder_ == nullptr) return false;
    int no_data = 0;
    while (true) {
        const int result = decoder::DecoderDecodeFrame(decoder_, nullptr);
        if (result == decoder::kDamagedFrame) continue;
        // The count starts anew with each call: 999 such answers are retried, and the 1000th falls
        // through to the failure return below.
        if (result == decoder::kNoDataYet && ++no_data < kMaxNoDataAnswers) continue;
        if (result != decoder::kOk) return false;
        const decoder::DecodedBlock& b = decoder_->block;
        // Widened before multiplying so that the product cannot overflow int; 1152 samples in 2
        // channels of 2 bytes give 4608.
        const long long bytes = (long long)b.samples_per_channel * b.channels * b.bytes_per_sample;
        return b.samples != nullptr && (b.channels == 1 || b.channels == 2) && b.sample_rate > 0 &&
               b.bytes_per_sample == 2 && bytes <= decoder_->codec.output_buffer_size;
    }
}

bool Mp3DecodeSession::seek_seconds(float seconds) {
    return decoder_ != nullptr && decoder::DecoderSeekSeconds(decoder_, seconds) == decoder::kOk;
}

}  // namespace brambix
