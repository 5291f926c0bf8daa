// The MPEG audio codec module (see codec_module.h): adapts the decoder's
// callbacks and status records to MpegAudioCodec. Nothing here decodes.
#include "common/mpeg/codec_module.h"

#include <new>

#include "common/decoder/audio_decoder.h"
#include "common/mpeg/mpeg_codec.h"

namespace brambix::mpeg {
namespace {

using decoder::AudioDecoder;
using decoder::CodecConfig;
using decoder::DecodedBlock;
using decoder::ModuleInfo;
using decoder::ModuleInstance;
using decoder::StreamStatus;

// The decoder as the codec's input and property store.
class DecoderHost : public CodecHost {
 public:
  // Keeps a reference to the decoder, so the decoder must outlive this host and the codec that
  // reads through it.
  explicit DecoderHost(AudioDecoder& d) : decoder_(d) {}
  int read(uint8_t* buffer, size_t size) override {
    // The size is narrowed to 32 bits here, and the callback's result goes back unchanged, so it
    // has to follow the convention of CodecHost::read: 0, kEndOfInput or another negative error.
    return decoder_.callbacks.read(decoder_, buffer, uint32_t(size));
  }
  int seek(uint32_t offset) override { return decoder_.callbacks.seek(decoder_, offset); }
  uint32_t inputSize() const override { return decoder_.input.size; }
  uint32_t inputPosition() const override { return decoder_.input.position; }
  void setIntegerProperty(const char* name, int value) override {
    decoder_.callbacks.set_integer(decoder_, name, value);
  }

 private:
  AudioDecoder& decoder_;
};

// Order matters: members are constructed as declared, so host exists before codec receives it, and
// they are destroyed in reverse, so host also outlives codec.
struct Instance {
  explicit Instance(AudioDecoder& d) : host(d), codec(host) {}
  DecoderHost host;
  MpegAudioCodec codec;
};

// Accepts only a handle that create stored; there is no null test before the dereference.
Instance& of(ModuleInstance instance) { return *static_cast<Instance*>(instance); }

// The codec keeps its part of the stream status in a CodecStatus.
CodecStatus toCodec(const StreamStatus& s) {
  CodecStatus c;
  // Starts from the bits already set, while fromCodec only adds bits. With 1 set on entry, 4 added
  // by the codec and 2 set by a callback meanwhile, the status ends with 7. A bit the codec clears
  // in its copy stays set in the status.
  c.changeFlags = s.change_flags;
  c.duration = s.duration;
  c.sampleRate = s.sample_rate;
  c.bitRate = s.bit_rate;
  c.channels = s.channels;
  // A type other than the codec's own is handed over as null, and fromCodec leaves the stream's
  // type alone when it gets null back.
  c.mimeType = s.mime_type == kMimeType ? kMimeType : nullptr;
  return c;
}

void fromCodec(const CodecStatus& c, StreamStatus& s) {
  s.change_flags |= c.changeFlags;  // property callbacks may have set bits meanwhile
  s.duration = c.duration;
  s.sample_rate = c.sampleRate;
  s.bit_rate = c.bitRate;
  s.channels = c.channels;
  if (c.mimeType) s.mime_type = c.mimeType;
}

int probe(std::string_view, std::string_view) { return 0; }  // every stream is offered to it

int query(ModuleInfo& info, int flags) {
  // Answered on its own: the return skips the other flags, which would otherwise overwrite the
  // same name and description fields.
  if (flags & decoder::kQueryNameAndDescription) {
    info.name = "MPEG Audio Codec";
    info.description = "Version 1.2";
    info.flags_word = 0;
    return 0;
  }
  // index_or_count is an output here but an input for kQueryEntry, so the two need separate
  // queries: asked together, the 1 stored here would be read as an index and refused.
  if (flags & decoder::kQueryEntryCount) info.index_or_count = 1;
  if (flags & decoder::kQueryEntry) {
    // There is a single entry, so 0 is the one valid index.
    if (info.index_or_count != 0) return decoder::kInvalidParameter;
    info.name = "MP1, MP2, MP3";
    info.description = "MPEG 1 or 2 audio";
    info.flags_word = 0;
  }
  if (flags & decoder::kQueryOutputBufferSize) info.output_buffer_size = kOutputBufferBytes;
  if (flags & decoder::kQueryCapabilities) info.flags_word = 3;
  return 0;
}

int create(ModuleInstance& instance, std::string_view, std::string_view, const decoder::ModuleNode&,
           AudioDecoder& d) {
  // The nothrow form yields null instead of throwing when memory runs out, which the next line
  // turns into an error code.
  instance = new (std::nothrow) Instance(d);
  return instance ? 0 : decoder::kOutOfMemory;
}

int destroy(ModuleInstance instance) {
  // The cast back to Instance is needed for the destructors of codec and host to run. Deleting
  // null does nothing, so a handle left by a failed create is accepted.
  delete static_cast<Instance*>(instance);
  return 0;
}

int decode(ModuleInstance instance, DecodedBlock& block, StreamStatus& status) {
  PcmBlock pcm;
  // The codec writes its samples to the block's own buffer; pcm brings back just the count and the
  // format.
  pcm.samples = block.samples;
  CodecStatus s = toCodec(status);
  int r = of(instance).codec.decode(pcm, s);
  // Copied back before the result is looked at, so status changes made ahead of an error or the
  // end of input still reach the decoder. The block's format fields, in contrast, change only on
  // success.
  fromCodec(s, status);
  if (r == 0) {
    block.samples_per_channel = pcm.samplesPerChannel;
    block.channels = pcm.channels;
    block.sample_rate = pcm.sampleRate;
  }
  return r;
}

int streamInfo(ModuleInstance instance, StreamStatus& status) {
  CodecStatus s = toCodec(status);
  int r = of(instance).codec.streamInfo(s);
  fromCodec(s, status);
  return r;
}

double offsetToRatio(ModuleInstance instance, uint32_t offset) { return of(instance).codec.offsetToRatio(offset); }
double ratioToRatio(ModuleInstance instance, double ratio) { return of(instance).codec.ratioToRatio(ratio); }

int inputOpened(ModuleInstance instance, std::string_view, std::string_view) {
  of(instance).codec.inputOpened();
  return 0;
}

int inputClosed(ModuleInstance) { return 0; }

int inputSeeked(ModuleInstance instance, uint32_t offset) {
  of(instance).codec.inputSeeked(offset);
  return 0;
}

int reset(ModuleInstance instance) {
  of(instance).codec.reset();
  return 0;
}

int setConfig(ModuleInstance instance, const CodecConfig& config, int flags) {
  MpegAudioCodec& codec = of(instance).codec;
  // Each option is applied only when its flag is set; the others keep their current values.
  if (flags & decoder::kConfigChannels) codec.setChannelOption(config.channel_option);
  if (flags & decoder::kConfigQuality) codec.setQualityOption(config.quality_option);
  if (flags & decoder::kConfigEqualizer) codec.setEqualizer(config.equalizer);
  return 0;
}

int getConfig(ModuleInstance instance, CodecConfig& config, int flags) {
  const MpegAudioCodec& codec = of(instance).codec;
  if (flags & decoder::kConfigChannels) config.channel_option = codec.channelOption();
  if (flags & decoder::kConfigQuality) config.quality_option = codec.qualityOption();
  // The caller supplies the storage for the equalizer; with a null pointer that part is skipped
  // and the call still returns 0.
  if ((flags & decoder::kConfigEqualizer) && config.equalizer) codec.getEqualizer(config.equalizer);
  return 0;
}

}  // namespace

int GetMpegAudioCodec(decoder::CodecModuleTable& table) {
  // Resets the table first, so nothing the caller left in it survives in a field not assigned
  // below.
  table = decoder::CodecModuleTable{};
  table.version = decoder::kModuleTableVersion;
  table.probe = probe;
  table.query = query;
  table.create = create;
  table.destroy = destroy;
  table.decode = decode;
  table.stream_info = streamInfo;
  table.offset_to_ratio = offsetToRatio;
  table.ratio_to_ratio = ratioToRatio;
  table.input_opened = inputOpened;
  table.input_closed = inputClosed;
  table.input_seeked = inputSeeked;
  table.reset = reset;
  table.set_config = setConfig;
  table.get_config = getConfig;
  return 0;
}

}  // namespace brambix::mpeg
