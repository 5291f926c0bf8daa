// The record-source exports over ALSA's simple mixer of the default card.
#include "learning-data/caddock/load/mixer.h"

#include <alsa/asoundlib.h>

#include <string_view>

#include "platform/audio/audio.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

// Lets a caller pick the sound card's recording source in steps that share one process-wide state,
// g_mixer. Opening stores the mixer handle, the line step records where the microphone and line
// input stand among the sources, the control step keeps the capture switch, and the details step
// counts its items. Setting a source needs the last two, and choosing the microphone needs the
// line step as well. Closing clears everything, so the steps are run again after each open.
struct Message {
    const char* text;
    const char* caption;
};
constexpr Message kLineQueryFailed{"mixerGetLineInfo error. ErrorNo 2", "OK"};
constexpr Message kSourceLineQueryFailed{"mixerGetLineInfo error. ErrorNo 3", "OK"};
constexpr Message kControlQueryFailed{"mixerGetLineControls error. ErrorNo 4", "MB_OK"};

constexpr int kMaxItems = 100;

// The source control belongs to the open mixer and dies with it, so the two are reset together.
struct MixerState {
    int device_count = 0;
    snd_mixer_t* mixer = nullptr;
    snd_mixer_elem_t* source_control = nullptr;
    detail::RecordSources sources;
    int item_count = 0;
};
MixerState g_mixer;

void show(const Message& message) { platform::notify(message.caption, message.text); }

// Replaces ALSA's default handler, which prints library errors to standard error.
void quiet_alsa_errors(const char*, int, const char*, int, const char*, ...) {}

// The card's capture-source switch, null when it has none.
snd_mixer_elem_t* capture_source_control() {
    if (!g_mixer.mixer) return nullptr;
    for (snd_mixer_elem_t* elem = snd_mixer_first_elem(g_mixer.mixer); elem; elem = snd_mixer_elem_next(elem)) {
        if (snd_mixer_selem_is_enum_capture(elem)) return elem;
    }
    return nullptr;
}

// One source's name, false when the card does not give it.
bool item_name(snd_mixer_elem_t* control, int index, std::string& name) {
    char text[64] = {};
    if (snd_mixer_selem_get_enum_item_name(control, static_cast<unsigned>(index), sizeof text, text) < 0) return false;
    name = text;
    return true;
}

}  // namespace

namespace detail {

bool read_record_sources(int count, const std::function<bool(int index, std::string& name)>& name_of,
                         RecordSources& found) {
    // Starts again from -1 and -1, so positions from an earlier card do not survive a failed read.
    found = RecordSources{};
    for (int i = 0; i < count && i < kMaxItems; ++i) {
        std::string name;
        if (!name_of(i, name)) {
            show(kSourceLineQueryFailed);
            return false;
        }
        name = platform::ascii_lower(name);
        // The first name with the prefix wins. For "Line", "Mic", "Mic Boost" the line input is 0
        // and the microphone 1, and the third name is never asked for.
        if (found.microphone < 0 && name.starts_with("mic")) found.microphone = i;
        if (found.line_input < 0 && name.starts_with("line")) found.line_input = i;
        if (found.microphone >= 0 && found.line_input >= 0) break;
    }
    return true;
}

RecordSources find_record_sources(const std::vector<std::string>& source_names) {
    RecordSources found;
    read_record_sources(static_cast<int>(source_names.size()),
                        [&](int index, std::string& name) {
                            name = source_names[static_cast<std::size_t>(index)];
                            return true;
                        },
                        found);
    return found;
}

}  // namespace detail

int vcOpenMixer() {
    snd_lib_error_set_handler(quiet_alsa_errors);
    // Releases a mixer left open by an earlier call and clears what was learned from it.
    vcCloseMixer();
    g_mixer.device_count = platform::audio_input_device_count();  // no capture device: no mixer to set
    if (g_mixer.device_count == 0) return 0;
    snd_mixer_t* mixer = nullptr;
    if (snd_mixer_open(&mixer, 0) < 0) return 0;
    // The elements can be walked only after all three steps. On failure the local handle is closed
    // and g_mixer.mixer stays null, which is how the later steps notice, since this call returns 0
    // either way.
    if (snd_mixer_attach(mixer, "default") < 0 || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 ||
        snd_mixer_load(mixer) < 0) {
        snd_mixer_close(mixer);
        return 0;
    }
    g_mixer.mixer = mixer;
    return 0;
}

int vcGetRecCtrlLine() {
    snd_mixer_elem_t* control = capture_source_control();
    if (!control) {
        show(kLineQueryFailed);
        return 0;
    }
    const int count = snd_mixer_selem_get_enum_items(control);
    const bool read = detail::read_record_sources(
        count, [control](int index, std::string& name) { return item_name(control, index, name); }, g_mixer.sources);
    return read ? 1 : 0;
}

int vcGetRecSrcCtrl() {
    // The message is for a mixer that is not open; an open one without a capture switch gives 0
    // silently.
    if (!g_mixer.mixer) {
        show(kControlQueryFailed);
        return 0;
    }
    g_mixer.source_control = capture_source_control();
    return g_mixer.source_control ? 1 : 0;
}

int vcInitRecSrcCtrlDetails() {
    g_mixer.item_count = g_mixer.source_control ? snd_mixer_selem_get_enum_items(g_mixer.source_control) : 0;
    // ALSA reports a failed query as a negative number, which counts as no items.
    if (g_mixer.item_count < 0) g_mixer.item_count = 0;
    if (g_mixer.item_count > kMaxItems) g_mixer.item_count = kMaxItems;
    return g_mixer.item_count;
}

int vcSetRecordSource(int item) {
    // Also refuses the -1 of a microphone that was not found, and any item while the count is
    // still 0 because the details step has not run.
    if (!g_mixer.source_control || item < 0 || item >= g_mixer.item_count) return 0;
    auto chosen = static_cast<unsigned>(item);
    // This first channel decides the result; a card may lack the others, so their results are
    // ignored.
    if (snd_mixer_selem_set_enum_item(g_mixer.source_control, SND_MIXER_SCHN_MONO, chosen) < 0) return 0;
    for (int channel = 1; channel <= SND_MIXER_SCHN_LAST; ++channel)  // a stereo switch: the other channels too
        snd_mixer_selem_set_enum_item(g_mixer.source_control, static_cast<snd_mixer_selem_channel_id_t>(channel),
                                      chosen);
    return 1;
}

int vcSetRecSrcMic() { return vcSetRecordSource(g_mixer.sources.microphone); }

int vcCloseMixer() {
    if (g_mixer.mixer) snd_mixer_close(g_mixer.mixer);
    g_mixer = MixerState{};
    return 0;
}

}  // namespace caddock
