// The decoder's output side: the output instance, its chain calls and
// DecoderPlayFrame, which decodes one frame straight into the output.
#include "common/decoder/audio_decoder.h"
#include "common/decoder/decoder_internals.h"

namespace brambix::decoder {
namespace {

// Drives the output through the first node of its filter chain, passing that node to its own table
// entry, so inserted filters see a call before the terminal does. An instance must be made, then
// opened, before formats, control blocks or samples are accepted. The open flag and the
// capabilities read at opening are the state the calls share. DecoderPlayFrame joins the steps: it
// gets a buffer from the chain, decodes into it, announces a changed format and writes the
// samples.
OutputFilterNode& Head(AudioDecoder& d) { return *d.internals->output_head; }

}  // namespace

// Asking again for the same module and an equal name keeps the current instance, open or not.
// Otherwise the old one is removed before the new one is created, so a failed create leaves the
// decoder without an output.
int DecoderOutputNew(AudioDecoder* decoder, std::string_view name, int id) {
  if (decoder == nullptr) return kInvalidParameter;
  return NewInstance(*decoder, decoder->output, decoder->internals->output_modules, name, id, kNoOutputModule,
                     DecoderOutputDelete);
}

// An open output is closed first, and the result of that close is not passed on. Without an
// instance this clears the name and answers 0.
int DecoderOutputDelete(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  return DeleteInstance(*decoder, decoder->output, "null output module", DecoderOutputClose);
}

int DecoderOutputOpen(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  AudioDecoder& d = *decoder;
  if (int state = CheckOutputState(d, false); state != kOk) return state;
  // The chain opens before any state changes, so a failure leaves the output closed and the
  // block's last format intact.
  if (int opened = Head(d).table.open(Head(d)); opened != kOk) return opened;
  // The next decoded block then reports a change of format.
  d.block.channels = 0;
  d.block.bytes_per_sample = 0;
  d.block.sample_rate = 0;
  d.output.capabilities = Head(d).table.capabilities(Head(d));
  d.output.open = 1;
  return kOk;
}

int DecoderOutputClose(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  AudioDecoder& d = *decoder;
  if (int state = CheckOutputState(d, true); state != kOk) return state;
  // The state is cleared before the chain closes, so the output counts as closed even when the
  // chain answers an error.
  d.output.capabilities = 0;
  d.output.open = 0;
  return Head(d).table.close(Head(d));
}

int DecoderOutputWrite(AudioDecoder* decoder, const void* buffer, std::uint32_t bytes, int bytes_per_sample,
                       int channels, int sample_rate) {
  if (decoder == nullptr) return kInvalidParameter;
  if (decoder->output.instance == nullptr || !decoder->output.open) return kWrongState;  // no report
  return Head(*decoder).table.write(Head(*decoder), buffer, bytes, bytes_per_sample, channels, sample_rate);
}

int DecoderOutputSetFormat(AudioDecoder* decoder, const OutputFormat& format, int flags) {
  if (decoder == nullptr) return kInvalidParameter;
  if (int state = CheckOutputState(*decoder, true); state != kOk) return state;
  return Head(*decoder).table.set_format(Head(*decoder), format, flags);
}

int DecoderOutputControl(AudioDecoder* decoder, OutputControlBlock* block, int flags) {
  if (decoder == nullptr) return kInvalidParameter;
  if (int state = CheckOutputState(*decoder, true); state != kOk) return state;
  if (block == nullptr) {
    DecoderReportError(*decoder, 0, kReportInternalError, "null control block");
    return kWrongState;
  }
  return Head(*decoder).table.control(Head(*decoder), *block, flags);
}

// Needs an instance but not an open output. A null decoder gets kWrongState here, unlike in the
// neighbouring calls.
int DecoderOutputSendMessage(AudioDecoder* decoder, int a, int b, int c) {
  if (decoder == nullptr || decoder->output.instance == nullptr) return kWrongState;
  return Head(*decoder).table.message(Head(*decoder), a, b, c);
}

int DecoderPlayFrame(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  AudioDecoder& d = *decoder;
  if (int state = CheckOutputState(d, true); state != kOk) return state;
  // A negative size is raised to 0 before the cast, as -1 would turn into 4294967295 bytes.
  const auto size = static_cast<std::uint32_t>(std::max(0, d.codec.output_buffer_size));
  auto* buffer = static_cast<std::int16_t*>(Head(d).table.get_buffer(Head(d), size));
  if (buffer == nullptr) return kOutOfMemory;
  if (int decoded = DecoderDecodeFrame(decoder, buffer); decoded != kOk) return decoded;
  DecodedBlock& block = d.block;
  if (block.change_flags != 0) {
    const OutputFormat format{block.bytes_per_sample, block.sample_rate, block.channels};
    // Only kNoOutputModule ends the frame here; after any other result the samples are still
    // written.
    if (DecoderOutputSetFormat(decoder, format, block.change_flags) == kNoOutputModule) return kNoOutputModule;
  }
  if (d.output.instance != nullptr && (d.output.capabilities & kOutputHasDelay)) {
    int delay = 0;
    block.output_delay = Head(d).table.delay(Head(d), delay) == kOk ? delay : 0;
  }
  // For example, 2 bytes * 1152 samples * 2 channels gives 4608 bytes.
  const std::uint32_t bytes = static_cast<std::uint32_t>(block.bytes_per_sample) * block.samples_per_channel *
                              static_cast<std::uint32_t>(block.channels);
  return DecoderOutputWrite(decoder, buffer, bytes, block.bytes_per_sample, block.channels, block.sample_rate);
}

}  // namespace brambix::decoder
