/*
 * Opens and closes the word and expression dictionaries as a pair, held in file-level objects that
 * share one buffer string.
 */
#include "kalvo/core/startup_dictionaries.h"

#include <string>

#include "common/dict/dictionary.h"

namespace StartupDictionaries {

namespace {
std::string g_buffer;
brambix::DictObject g_word_dict;
brambix::ExpDictObject g_exp_dict;
}  // namespace

int Open() {
    brambix::vcInitDictObject(g_word_dict, "dictlib\\sorvec.idx", "dictlib\\sorvec.lib", &g_buffer);
    brambix::vcInitExpDictObject(g_exp_dict, "dictlib\\sorvexp.idx", "dictlib\\sorvexp.lib", &g_buffer);
    // The two open calls report success differently: 1 for the word dictionary, 0 for the
    // expression dictionary.
    if (brambix::vcCmOpenDict(g_word_dict) != 1) return -1;
    if (brambix::vcCmOpenExpDict(g_exp_dict) != 0) {
        brambix::vcCmCloseDict(g_word_dict);
        return -1;
    }
    return 0;
}

void Close() {
    brambix::vcCmCloseDict(g_word_dict);
    brambix::vcCmCloseExpDict(g_exp_dict);
}

}  // namespace StartupDictionaries
