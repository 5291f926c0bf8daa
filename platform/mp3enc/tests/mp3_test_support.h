// Test helpers for MP3 round trips: a generated tone, libmpg123 as the
// reference decoder, and the signal-to-noise ratio of a decoded copy against
// its original at the lag that matches them best (the encoder's delay).
#pragma once

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace mp3_test {

// Interleaved 16-bit samples: two tones, a fade in and out, different per channel.
inline std::vector<std::int16_t> tone(int rate, int channels, int frames) {
    std::vector<std::int16_t> out(std::size_t(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double fade = std::min({1.0, i / (0.05 * rate), (frames - i) / (0.05 * rate)});
        for (int c = 0; c < channels; ++c) {
            const double f = 440.0 * (c + 1);
            const double v = 0.5 * std::sin(2 * M_PI * f * t) + 0.2 * std::sin(2 * M_PI * 3.1 * f * t);
            out[std::size_t(i) * channels + c] = std::int16_t(std::lround(12000.0 * fade * v));
        }
    }
    return out;
}

struct Decoded {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Decodes a whole MP3 file with libmpg123 (gapless where the file's Info frame allows).
inline Decoded decode_with_mpg123(const std::string& path) {
    Decoded d;
    mpg123_init();
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (h == nullptr) return d;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (mpg123_open(h, path.c_str()) == MPG123_OK) {
        int encoding = 0;
        if (mpg123_getformat(h, &d.rate, &d.channels, &encoding) == MPG123_OK && encoding == MPG123_ENC_SIGNED_16) {
            std::vector<unsigned char> buffer(65536);
            size_t done = 0;
            int r;
            while ((r = mpg123_read(h, buffer.data(), buffer.size(), &done)) == MPG123_OK || r == MPG123_NEW_FORMAT ||
                   done > 0) {
                const auto* s = reinterpret_cast<const std::int16_t*>(buffer.data());
                d.samples.insert(d.samples.end(), s, s + done / 2);
                if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
            }
            d.ok = r == MPG123_DONE;
        }
        mpg123_close(h);
    }
    mpg123_delete(h);
    return d;
}

// SNR in dB of `decoded` against `original` (both interleaved with `channels`),
// at the lag (in frames, 0 to max_lag) where it is highest.
inline double best_snr_db(const std::vector<std::int16_t>& original, const std::vector<std::int16_t>& decoded,
                          int channels, int max_lag, int* lag_found = nullptr) {
    double best = -1e9;
    const std::size_t n = original.size();
    for (int lag = 0; lag <= max_lag; ++lag) {
        const std::size_t off = std::size_t(lag) * channels;
        if (off + n > decoded.size()) break;
        double signal = 0, noise = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double a = original[i], b = decoded[off + i];
            signal += a * a;
            noise += (a - b) * (a - b);
        }
        const double snr = 10 * std::log10(signal / std::max(noise, 1e-9));
        if (snr > best) {
            best = snr;
            if (lag_found) *lag_found = lag;
        }
    }
    return best;
}

}  // namespace mp3_test
