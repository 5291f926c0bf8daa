// The decoder object: registries, input, decoding, seeking, configuration and the
// callbacks modules call (audio_decoder.h). The output side and the filter chains
// live in decoder_output.cpp and filter_chain.cpp.
#include "common/decoder/audio_decoder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/decoder/decoder_internals.h"

namespace brambix::decoder {
namespace {

// The interface version sits in bits 8 to 23 of a table's version word. 0x000105 shifted by 8
// gives 1, so the low byte plays no part in the comparison.
constexpr std::uint32_t kVersionMask = 0xFFFF;
constexpr int kVersionShift = 8;
// ChooseCodec uses this text only when the MIME type is empty. An input that was merely reset
// carries kMimeUnknown instead, and that is passed on to the probes as it is.
constexpr std::string_view kAudioUnknown = "audio/unknown";
constexpr std::string_view kMimeUnknown = "unknown";

PropertyList* StreamList(AudioDecoder& d) { return d.internals->stream_list; }
PropertyList* Environment(AudioDecoder& d) { return d.internals->environment; }

// A required entry of a module table and the detail reported when it is missing.
struct RequiredEntry {
  bool present;
  std::string_view detail;
};

// Shared by the three kinds of module. It checks the interface version, then the required
// functions in the order listed, reporting the first one missing, and stores a copy of the table.
// The result is the new id, counted from 0 for each registry, or an error code.
template <class Table>
int Register(AudioDecoder* decoder, Registry<Table>& registry, int& count, const Table& table,
             std::initializer_list<RequiredEntry> required) {
  if (decoder == nullptr) return kInvalidParameter;
  if (((table.version >> kVersionShift) & kVersionMask) != kModuleInterfaceVersion) return kWrongVersion;
  for (const RequiredEntry& entry : required) {
    if (!entry.present) {
      DecoderReportError(*decoder, 0, kReportInternalError, entry.detail);
      return kWrongState;
    }
  }
  try {
    auto node = std::make_unique<RegisteredModule<Table>>();
    // New nodes go to the front, so the front one has the highest id. After three registrations
    // the list reads 2, 1, 0 and the next id is 3.
    node->id = registry.empty() ? 0 : registry.front()->id + 1;
    node->table = table;
    // Kept aside because node is empty once it has been moved into the registry.
    const int id = node->id;
    registry.insert(registry.begin(), std::move(node));
    // Counted only after the insertion, which may throw, so that the count stays in step with the
    // registry.
    ++count;
    return id;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

template <class Table>
int Query(Registry<Table>& registry, int id, ModuleInfo& info, int flags) {
  RegisteredModule<Table>* module = FindModule(registry, id);
  if (module == nullptr) return kNoModuleWithId;
  return QueryModule(module->table.query, info, flags);
}

// Tests module, instance and open flag in that order and stops at the first mismatch, which goes
// to the error callback as text such as "null input module" or "output not open". The caller says
// which open state it needs.
template <class State>
int CheckState(AudioDecoder& decoder, const State& state, std::string_view kind, bool expect_open) {
  auto fail = [&](std::string_view before, std::string_view after) {
    std::string detail;
    detail.append(before).append(kind).append(after);
    DecoderReportError(decoder, 0, kReportInternalError, detail);
    return kWrongState;
  };
  if (state.module == nullptr) return fail("null ", " module");
  if (state.instance == nullptr) return fail("null ", " instance");
  if ((state.open != 0) == expect_open) return kOk;
  return expect_open ? fail("", " not open") : fail("", " not closed");
}

// The input's position as a ratio of the stream, 0 to 1.
float PositionRatio(AudioDecoder& d) {
  // The codec's own mapping comes first, as it may know better than a plain byte share. Otherwise
  // 250000 of 1000000 bytes gives 0.25, and an input of size 0 stays at 0 instead of dividing by
  // it.
  double ratio = 0.0;
  const CodecModuleTable* codec = d.codec.module != nullptr ? &d.codec.module->table : nullptr;
  if (codec != nullptr && codec->offset_to_ratio != nullptr && d.codec.instance != nullptr)
    ratio = codec->offset_to_ratio(d.codec.instance, d.input.position);
  else if (d.input.size != 0)
    ratio = static_cast<double>(d.input.position) / d.input.size;
  if (ratio > 1.0) ratio = 1.0;
  return static_cast<float>(ratio);
}

void DeleteCodecInstance(AudioDecoder& d) {
  // The destroy function lives in the module's table, so the instance has to go before the module
  // pointer is cleared. With both null, Codec() reports that there is no codec.
  if (d.codec.instance != nullptr && d.codec.module != nullptr) d.codec.module->table.destroy(d.codec.instance);
  d.codec.instance = nullptr;
  d.codec.module = nullptr;
}

int ChooseCodec(AudioDecoder& d) {
  const std::string_view mime = d.input.mime_type.empty() ? kAudioUnknown : std::string_view(d.input.mime_type);
  RegisteredModule<CodecModuleTable>* chosen = nullptr;
  // The registry runs from newest to oldest and the first probe returning 0 wins, so a codec added
  // later takes precedence over earlier ones that accept the same input.
  for (auto& node : d.internals->codec_modules) {
    if (node->table.probe(mime, d.input.name) == 0) {
      chosen = node.get();
      break;
    }
  }
  if (chosen == nullptr) return kNoCodec;
  // The same module keeps its instance from one input to the next, and with it the configuration
  // it was already given.
  if (d.codec.instance != nullptr && d.codec.module == chosen) return kOk;
  // The old codec is destroyed before the new one is created. If the creation fails, the decoder
  // is left with no codec rather than with an unsuitable one.
  DeleteCodecInstance(d);
  ModuleInstance instance = nullptr;
  const int result = chosen->table.create(instance, mime, d.input.name, *chosen, d);
  if (result != kOk) return result;
  d.codec.instance = instance;
  d.codec.module = chosen;
  ModuleInfo info;
  chosen->table.query(info, kQueryOutputBufferSize | kQueryCapabilities);
  d.codec.output_buffer_size = info.output_buffer_size;
  d.codec.capabilities = info.flags_word;
  // A buffer too small for the new codec is released here, not enlarged. With 2304 samples it
  // holds 4608 bytes, so a codec asking for 9216 drops it, and DecoderOwnBuffer later allocates
  // the right size without copying old sound.
  std::vector<std::int16_t>& own = d.internals->own_buffer;
  if (own.size() * sizeof(std::int16_t) < static_cast<std::size_t>(std::max(0, info.output_buffer_size)))
    std::vector<std::int16_t>().swap(own);
  // Channels, quality and equalizer can be set while no codec exists, so a new instance gets all
  // the stored settings at once.
  if (chosen->table.set_config != nullptr) chosen->table.set_config(instance, d.internals->config, kConfigAll);
  return kOk;
}

const CodecModuleTable* Codec(AudioDecoder& d) {
  return d.codec.instance != nullptr && d.codec.module != nullptr ? &d.codec.module->table : nullptr;
}

// Having no codec, or one that takes no settings, counts as success: the value is already stored
// in config, and ChooseCodec hands it to the next instance it creates.
int ApplyConfig(AudioDecoder& d, int flags) {
  const CodecModuleTable* codec = Codec(d);
  if (codec == nullptr || codec->set_config == nullptr) return kOk;
  return codec->set_config(d.codec.instance, d.internals->config, flags);
}

}  // namespace

AudioDecoder::AudioDecoder() = default;

AudioDecoder::~AudioDecoder() {
  // The two property lists are held by plain pointers, so they need deleting by hand. An
  // AudioDecoder that was constructed without internals has none.
  if (internals != nullptr) {
    PropertyListDelete(internals->stream_list);
    PropertyListDelete(internals->environment);
  }
}

const DecoderCallbacks& DecoderGetCallbacks(const AudioDecoder& decoder) { return decoder.callbacks; }

void DecoderReportError(AudioDecoder& decoder, int module_id, std::string_view category, std::string_view detail) {
  if (decoder.error_callback) decoder.error_callback(decoder.user_data, module_id, 0, category, detail);
}

PropertyList* DecoderStreamProperties(AudioDecoder& decoder) { return StreamList(decoder); }
PropertyList* DecoderEnvironmentProperties(AudioDecoder& decoder) { return Environment(decoder); }

int CheckInputState(AudioDecoder& d, bool expect_open) { return CheckState(d, d.input, "input", expect_open); }
int CheckOutputState(AudioDecoder& d, bool expect_open) { return CheckState(d, d.output, "output", expect_open); }

std::int16_t* DecoderOwnBuffer(AudioDecoder& d, std::uint32_t bytes) {
  std::vector<std::int16_t>& own = d.internals->own_buffer;
  // Rounds up to whole samples of two bytes: 4609 bytes need 2305 samples.
  const std::size_t samples = (static_cast<std::size_t>(bytes) + 1) / 2;
  try {
    // The buffer grows but does not shrink here, and has at least one sample so that data() is not
    // null even for 0 bytes. Growing may move it, so a pointer from an earlier call must not be
    // kept across this one.
    if (own.size() < samples || own.empty()) own.resize(std::max<std::size_t>(samples, 1));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return own.data();
}

// Asks a module about itself, or answers for one without a query function as if it had a single
// entry with index 0. The index_or_count field is not cleared with the others, because for
// kQueryEntry it carries the index the caller asks for.
int QueryModule(int (*query)(ModuleInfo&, int), ModuleInfo& info, int flags) {
  info.flags_word = 0;
  info.name.clear();
  info.description.clear();
  if (query != nullptr) return query(info, flags);
  if (flags & kQueryNameAndDescription) {
    info.name = "unknown module name";
    return kOk;
  }
  if (flags & kQueryEntryCount) info.index_or_count = 1;
  if (flags & kQueryEntry) {
    if (info.index_or_count != 0) return kInvalidParameter;
    info.name = "unknown device name";
    info.flags_word = 1;
  }
  return kOk;
}

// ---- Object ----

int DecoderNew(AudioDecoder*& decoder) {
  decoder = nullptr;
  try {
    // The unique_ptr owns the object until release, so each early return and a failed allocation
    // free what was built so far. The caller's pointer stays null unless everything succeeded.
    auto made = std::make_unique<AudioDecoder>();
    made->internals = std::make_unique<DecoderInternals>();
    if (PropertyListNew(made->internals->stream_list) != kOk) return kOutOfMemory;
    if (PropertyListNew(made->internals->environment) != kOk) return kOutOfMemory;
    // status only borrows this list, while internals owns it. DecoderInputOpen therefore has to
    // carry the pointer over when it resets status.
    made->status.properties = made->internals->stream_list;
    made->callbacks = kDecoderCallbacks;
    InitFilterChains(*made);
    decoder = made.release();
    return kOk;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

int DecoderDelete(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  // The input goes first: closing it runs through the filter chain and then notifies the codec, so
  // both must still exist. The results are ignored, since a decoder without an input or output can
  // be deleted as well.
  DecoderInputDelete(decoder);
  DecoderOutputDelete(decoder);
  DeleteAllFilters(*decoder);
  DeleteCodecInstance(*decoder);
  delete decoder;
  return kOk;
}

// ---- Registries ----

int DecoderAddInputModule(AudioDecoder* decoder, const InputModuleTable& t) {
  // Register tests for null too, but its arguments already reach through decoder, so the test has
  // to come before the call.
  if (decoder == nullptr) return kInvalidParameter;
  return Register(decoder, decoder->internals->input_modules, decoder->input_module_count, t,
                  {{t.create != nullptr, "null 'new' method in module"},
                   {t.destroy != nullptr, "null 'delete' method in module"},
                   {t.open != nullptr, "null 'open' method in module"},
                   {t.close != nullptr, "null 'close' method in module"},
                   {t.read != nullptr, "null 'read' method in module"}});
}

int DecoderAddOutputModule(AudioDecoder* decoder, const OutputModuleTable& t) {
  if (decoder == nullptr) return kInvalidParameter;
  return Register(decoder, decoder->internals->output_modules, decoder->output_module_count, t,
                  {{t.create != nullptr, "null 'new' method in module"},
                   {t.destroy != nullptr, "null 'delete' method in module"},
                   {t.open != nullptr, "null 'open' method in module"},
                   {t.close != nullptr, "null 'close' method in module"},
                   {t.write != nullptr, "null 'write' method in module"}});
}

int DecoderAddCodecModule(AudioDecoder* decoder, const CodecModuleTable& t) {
  if (decoder == nullptr) return kInvalidParameter;
  // query and probe are required here because ChooseCodec calls them without a test. The optional
  // functions of a codec are tested for null where they are used. Input and output modules may
  // lack query, as QueryModule then answers in their place.
  return Register(decoder, decoder->internals->codec_modules, decoder->codec_module_count, t,
                  {{t.query != nullptr, "null 'query' method"},
                   {t.probe != nullptr, "null 'probe' method in module"},
                   {t.create != nullptr, "null 'new' method in module"},
                   {t.destroy != nullptr, "null 'delete' method in module"},
                   {t.decode != nullptr, "null 'decode' method in module"}});
}

int DecoderQueryInputModule(AudioDecoder* decoder, int id, ModuleInfo& info, int flags) {
  if (decoder == nullptr) return kInvalidParameter;
  return Query(decoder->internals->input_modules, id, info, flags);
}
int DecoderQueryOutputModule(AudioDecoder* decoder, int id, ModuleInfo& info, int flags) {
  if (decoder == nullptr) return kInvalidParameter;
  return Query(decoder->internals->output_modules, id, info, flags);
}
int DecoderQueryCodecModule(AudioDecoder* decoder, int id, ModuleInfo& info, int flags) {
  if (decoder == nullptr) return kInvalidParameter;
  return Query(decoder->internals->codec_modules, id, info, flags);
}

// ---- Input ----

int DecoderInputNew(AudioDecoder* decoder, std::string_view name, int id) {
  if (decoder == nullptr) return kInvalidParameter;
  return NewInstance(*decoder, decoder->input, decoder->internals->input_modules, name, id, kNoInputModule,
                     DecoderInputDelete);
}

int DecoderInputDelete(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  return DeleteInstance(*decoder, decoder->input, "null input module", DecoderInputClose);
}

// Opens the input chain, picks a codec that accepts the stream and tells it about the input. If a
// step after the opening fails, the input is closed again and the caller gets that step's error,
// not the result of the close.
int DecoderInputOpen(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  AudioDecoder& d = *decoder;
  if (int state = CheckInputState(d, false); state != kOk) return state;
  // The reset would lose the borrowed list pointer, so it is saved and put back. The list itself
  // is emptied, so properties of the previous stream do not show up in the new one.
  PropertyList* stream_list = d.status.properties;
  d.status = StreamStatus{};
  d.status.properties = stream_list;
  PropertyListClear(stream_list);
  d.internals->clock = DecoderClock{};
  d.input.capabilities = 0;
  d.input.size = 0;
  d.input.position = 0;
  // The input fields are reset before the chain opens, so anything stored in them during the
  // opening is still there when ChooseCodec reads the type and name.
  d.input.mime_type = kMimeUnknown;
  InputFilterNode& head = *d.internals->input_head;
  if (int opened = head.table.open(head); opened != kOk) return opened;
  // Has to be set before a codec is chosen, because DecoderInputClose refuses an input that is not
  // marked open and the error paths below rely on it.
  d.input.open = 1;
  d.input.size = head.table.size(head);
  d.input.capabilities = head.table.capabilities(head);
  if (int chosen = ChooseCodec(d); chosen != kOk) {
    DecoderInputClose(decoder);
    return chosen;
  }
  const CodecModuleTable& codec = d.codec.module->table;
  if (codec.input_opened != nullptr) {
    if (int told = codec.input_opened(d.codec.instance, d.input.mime_type, d.input.name); told != kOk) {
      DecoderInputClose(decoder);
      return told;
    }
  }
  if ((d.input.capabilities & kInputCanSeek) && codec.stream_info != nullptr)
    codec.stream_info(d.codec.instance, d.status);  // a stream without a clean start still decodes
  return kOk;
}

int DecoderInputClose(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  AudioDecoder& d = *decoder;
  if (int state = CheckInputState(d, true); state != kOk) return state;
  d.input.capabilities = 0;
  d.input.size = 0;
  d.input.position = 0;
  d.input.mime_type = kMimeUnknown;
  InputFilterNode& head = *d.internals->input_head;
  // The result is kept and returned at the end, so the input is marked closed and the codec
  // notified even when the chain reports an error. The codec instance stays alive, and ChooseCodec
  // may use it again for the next input.
  const int closed = head.table.close(head);
  d.input.open = 0;
  if (const CodecModuleTable* codec = Codec(d); codec != nullptr && codec->input_closed != nullptr)
    codec->input_closed(d.codec.instance);
  return closed;
}

int DecoderInputRead(AudioDecoder* decoder, void* buffer, std::uint32_t size) {
  if (decoder == nullptr) return kInvalidParameter;
  if (int state = CheckInputState(*decoder, true); state != kOk) return state;
  if (buffer == nullptr && size != 0) return kInvalidParameter;
  InputFilterNode& head = *decoder->internals->input_head;
  // A positive count becomes kOk, 0 becomes kEndOfInput and a negative one is passed on as the
  // error. kOk does not promise a full buffer: if 100 of 4096 bytes arrive, position moves by 100.
  const int count = head.table.read(head, buffer, size);
  if (count > 0) {
    decoder->input.position += static_cast<std::uint32_t>(count);
    return kOk;
  }
  return count == 0 ? kEndOfInput : count;
}

int DecoderInputSeekOffset(AudioDecoder* decoder, std::uint32_t offset) {
  if (decoder == nullptr) return kInvalidParameter;
  AudioDecoder& d = *decoder;
  if (int state = CheckInputState(d, true); state != kOk) return state;
  // An offset beyond the end is moved back to the end, not refused.
  if (offset > d.input.size) offset = d.input.size;
  InputFilterNode& head = *d.internals->input_head;
  // If the chain cannot seek, the function stops here with position, clock and status as they
  // were.
  if (int sought = head.table.seek(head, offset); sought != kOk) return sought;
  // Must precede PositionRatio, which works from this field. The clock is then rebuilt from the
  // new ratio, and the play time is taken from the clock.
  d.input.position = offset;
  if (const CodecModuleTable* codec = Codec(d); codec != nullptr && codec->input_seeked != nullptr)
    codec->input_seeked(d.codec.instance, offset);
  d.status.position = PositionRatio(d);
  d.internals->clock = ClockAtPosition(d.status.duration, d.status.position, d.input.position, d.status.bit_rate);
  d.status.play_time = PlayTimeOf(d.internals->clock);
  return kOk;
}

int DecoderSeekRatio(AudioDecoder* decoder, float ratio) {
  if (decoder == nullptr) return kInvalidParameter;
  double target = ratio >= 0.0f ? (ratio > 1.0f ? 1.0 : ratio) : 0.0;  // NaN fails the test too
  if (const CodecModuleTable* codec = Codec(*decoder); codec != nullptr && codec->ratio_to_ratio != nullptr)
    target = codec->ratio_to_ratio(decoder->codec.instance, target);
  // A codec's answer outside 0 to 1 must not turn into an undefined conversion.
  if (!(target >= 0.0)) target = 0.0;
  // With the target between 0 and 1 the product cannot exceed the input size, so it fits the
  // unsigned offset. Ratio 0.25 of 1000000 bytes seeks to 250000, unless the codec has mapped it
  // elsewhere.
  if (target > 1.0) target = 1.0;
  return DecoderInputSeekOffset(decoder, static_cast<std::uint32_t>(decoder->input.size * target));
}

int DecoderSeekSeconds(AudioDecoder* decoder, float seconds) {
  if (decoder == nullptr) return kInvalidParameter;
  // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
  if (!(seconds >= 0.0f)) seconds = 0.0f;
  const std::uint32_t duration = decoder->status.duration;
  // With no known duration there is nothing to divide by, so the seek goes to the start whatever
  // time was asked for.
  if (duration == 0) return DecoderSeekRatio(decoder, 0.0f);
  // The duration is in milliseconds: 30 seconds of 120000 ms gives the ratio 0.25. A time past the
  // end gives more than 1, which DecoderSeekRatio cuts to 1.
  return DecoderSeekRatio(decoder, static_cast<float>(seconds * 1000.0 / duration));
}

int DecoderSeekTime(AudioDecoder* decoder, const PlayTime* time) {
  if (decoder == nullptr || time == nullptr) return kInvalidParameter;
  // The fields are simply added up, so they need not be in their usual ranges. 1 minute, 2 seconds
  // and 50 hundredths make 62.5 seconds, the same as 62 seconds and 50 hundredths.
  const double seconds = time->hundredths * 0.01 + time->minutes * 60.0 + time->hours * 3600.0 + time->seconds;
  return DecoderSeekSeconds(decoder, static_cast<float>(seconds));
}

int DecoderInputSendMessage(AudioDecoder* decoder, int a, int b, int c) {
  // Needs an input instance but not an open input, so messages can be sent before
  // DecoderInputOpen.
  if (decoder == nullptr || decoder->input.instance == nullptr) return kWrongState;
  InputFilterNode& head = *decoder->internals->input_head;
  return head.table.message(head, a, b, c);
}

int DecoderResetCodec(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  if (int state = CheckInputState(*decoder, true); state != kOk) return state;
  if (const CodecModuleTable* codec = Codec(*decoder); codec != nullptr && codec->reset != nullptr)
    codec->reset(decoder->codec.instance);
  return kOk;
}

// ---- Decoding ----

int DecoderDecodeFrame(AudioDecoder* decoder, std::int16_t* buffer) {
  if (decoder == nullptr) return kInvalidParameter;
  AudioDecoder& d = *decoder;
  if (int state = CheckInputState(d, true); state != kOk) return state;
  const CodecModuleTable* codec = Codec(d);
  if (codec == nullptr) return kWrongState;
  if (buffer == nullptr) {
    buffer = DecoderOwnBuffer(d, static_cast<std::uint32_t>(std::max(0, d.codec.output_buffer_size)));
    if (buffer == nullptr) return kOutOfMemory;
  }
  DecodedBlock& block = d.block;
  // Saved before the codec runs, since decoding overwrites the block that still describes the
  // previous one.
  const int before_bytes = block.bytes_per_sample;
  const int before_channels = block.channels;
  const int before_rate = block.sample_rate;
  block.samples = buffer;
  block.bytes_per_sample = 2;
  d.status.change_flags = 0;
  // When the codec returns anything but kOk, the clock, position and play time stay where they
  // were.
  if (int decoded = codec->decode(d.codec.instance, block, d.status); decoded != kOk) return decoded;
  // The clock counts decoded samples, while the position below comes from the input bytes
  // consumed, so the two are computed separately. A negative rate becomes 0 first, because the
  // cast would turn -1 into 4294967295.
  AdvanceClock(d.internals->clock, block.samples_per_channel, static_cast<std::uint32_t>(std::max(0, block.sample_rate)));
  d.status.position = PositionRatio(d);
  d.status.play_time = PlayTimeOf(d.internals->clock);
  block.change_flags = 0;
  if (block.bytes_per_sample != before_bytes) block.change_flags |= kBlockBytesPerSampleChanged;
  // A change in channel count also counts as a format change, while a new sample rate sets the
  // format flag alone. Going from 2 channels to 1 at the same rate sets both flags on this line.
  if (block.channels != before_channels) block.change_flags |= kBlockChannelsChanged | kBlockFormatChanged;
  if (block.sample_rate != before_rate) block.change_flags |= kBlockFormatChanged;
  return kOk;
}

// ---- Configuration ----

int DecoderSetChannels(AudioDecoder* decoder, int option) {
  if (decoder == nullptr) return kInvalidParameter;
  // Stored first, so the choice outlives the current codec and also holds when there is none yet.
  decoder->internals->config.channel_option = option;
  return ApplyConfig(*decoder, kConfigChannels);
}

int DecoderSetQuality(AudioDecoder* decoder, int option) {
  if (decoder == nullptr) return kInvalidParameter;
  decoder->internals->config.quality_option = option;
  return ApplyConfig(*decoder, kConfigQuality);
}

int DecoderGetChannels(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  // A codec that can report its settings writes the value into the stored config, so this call may
  // change what the next codec is given. Otherwise the value last set is returned.
  if (const CodecModuleTable* codec = Codec(*decoder); codec != nullptr && codec->get_config != nullptr)
    codec->get_config(decoder->codec.instance, decoder->internals->config, kConfigChannels);
  return decoder->internals->config.channel_option;
}

int DecoderGetQuality(AudioDecoder* decoder) {
  if (decoder == nullptr) return kInvalidParameter;
  if (const CodecModuleTable* codec = Codec(*decoder); codec != nullptr && codec->get_config != nullptr)
    codec->get_config(decoder->codec.instance, decoder->internals->config, kConfigQuality);
  return decoder->internals->config.quality_option;
}

int DecoderSetEqualizer(AudioDecoder* decoder, const std::int8_t* table) {
  if (decoder == nullptr) return kInvalidParameter;
  DecoderInternals& in = *decoder->internals;
  // A null table switches the equalizer off and frees the stored copy.
  if (table == nullptr) {
    in.equalizer.reset();
  } else {
    if (in.equalizer == nullptr) {
      // The nothrow form gives null on failure, so lack of memory ends in a result code. Later
      // calls write into the same array.
      in.equalizer.reset(new (std::nothrow) std::array<std::int8_t, kEqualizerBytes>);
      if (in.equalizer == nullptr) return kOutOfMemory;
    }
    // The values are copied, so the caller need not keep its table after the call. It must supply
    // all kEqualizerBytes bytes.
    std::memcpy(in.equalizer->data(), table, kEqualizerBytes);
  }
  // config holds a bare pointer into the array owned by internals, so it is set anew after every
  // change. Left alone after the reset, it would point to freed memory when ApplyConfig passes
  // config to the codec.
  in.config.equalizer = in.equalizer != nullptr ? in.equalizer->data() : nullptr;
  return ApplyConfig(*decoder, kConfigEqualizer);
}

int DecoderGetEqualizer(AudioDecoder* decoder, std::int8_t* table) {
  if (decoder == nullptr || table == nullptr) return kInvalidParameter;
  const auto& stored = decoder->internals->equalizer;
  // With no equalizer stored the caller gets all zeros, so table is filled in either case and
  // needs room for kEqualizerBytes.
  if (stored != nullptr)
    std::memcpy(table, stored->data(), kEqualizerBytes);
  else
    std::memset(table, 0, kEqualizerBytes);
  return kOk;
}

}  // namespace brambix::decoder
