// Numbered MP3 files of 100 book words in modes "mp3cd" and free "mp3", timed
// against the length of the audio they hold.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "programs/talbrecht/record_file_form.h"
#include "programs/talbrecht/recordmain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWords = 100;
// Seconds of audio produced per second of work, to be reached by each mode.
constexpr double kGoal = 20.0;

// The first words of a book library: the text after each '$' up to its '['.
std::vector<std::string> BookWords(const fs::path& library, int count) {
    // Read as raw bytes. A library that can't be opened gives an empty string, so no words, and
    // main reports it as too short.
    std::ifstream in(library, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> words;
    // The search goes on from just after the last '$', not after its '['. If a second '$' comes
    // before the '[', the first piece is dropped below and the second '$' gets its own turn.
    for (std::size_t at = bytes.find('$'); at != std::string::npos && int(words.size()) < count;
         at = bytes.find('$', at + 1)) {
        const std::size_t end = bytes.find('[', at + 1);
        // Without a '[' from here on, no later entry can be complete either.
        if (end == std::string::npos) break;
        std::string word = bytes.substr(at + 1, end - at - 1);
        while (!word.empty() && word.back() == ' ') word.pop_back();
        if (!word.empty() && word.size() < 64 && word.find_first_of("$\r\n") == std::string::npos)
            words.push_back(word);
    }
    return words;
}

struct Mode {
    const char* name;
    std::int32_t mode;
    bool with_meanings;
    // Used to work out the audio's length from the file sizes, so it must be the rate the mode's
    // files are written at.
    int kbit_per_second;
    RecordFile::Recording recording;
};

}  // namespace

int main(int argc, char** argv) {
    std::error_code error;
    const std::string installation = argc > 1 ? argv[1] : platform::ensure_installation_folder(error);
    const fs::path book = fs::path(installation) / "bdclib" / "1b0.lib";
    const std::vector<std::string> words = BookWords(book, kWords);
    // The full number is required because WordCount is set to kWords for each mode.
    if (int(words.size()) < kWords) {
        std::fprintf(stderr, "recorder-mp3: %s has fewer than %d words\n", book.c_str(), kWords);
        return 1;
    }
    std::string work = platform::temporary_folder() + "/recorder-mp3-XXXXXX";
    if (!mkdtemp(work.data())) return 1;
    // The card library keeps its temporary sound files in the current folder.
    platform::change_folder(work, error);
    recordmain::SoundFolder = (fs::path(installation) / "snd").string() + "/";
    if (!recordmain::OpenSoundIndexes()) return 1;

    // Both modes write into the same folder, so the prefixes "cd" and "free" must differ for the
    // byte count to tell their files apart.
    Mode modes[] = {
        {"mp3cd", recordmain::kModeMp3Cd, false, 128, {work + "/cd", 20, 1, 1000, 1000, 0, 1, 1, 1}},
        {"mp3", recordmain::kModeMp3, true, 96, {work + "/free", 20, 1, 1000, 1000, 0, 2, 1, 1}},
    };
    int result = 0;
    for (Mode& m : modes) {
        // A relative name, so the list lands in the work folder, now the current one, and is
        // removed with it.
        const std::string list = m.name + std::string(".txt");
        std::ofstream out(list, std::ios::binary);
        for (const std::string& word : words) out << word << "\r\n" << (m.with_meanings ? "\r\n" : "");
        // Closed before the recording, so the whole list is on disk when it is read.
        out.close();
        // The recording takes its mode, list and word count from these globals, so they are set
        // anew before each call.
        recordmain::RecordMode = m.mode;
        recordmain::WordListPath = list;
        recordmain::WordCount = kWords;
        const auto start = std::chrono::steady_clock::now();
        const int recorded = RecordFile::CallLibrary(m.recording, {}, nullptr);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Constant bit rate: the audio's length is the files' bits over the rate.
        std::uintmax_t bytes = 0;
        for (const auto& entry : fs::directory_iterator(work))
            if (entry.path().extension() == ".mp3" && entry.path().filename().string().starts_with(
                                                           fs::path(m.recording.output_prefix).filename().string()))
                bytes += entry.file_size();
        // At 128 kbit/s, 1,600,000 bytes are 12,800,000 bits, or 100 s of audio. Recorded in 4 s,
        // that is 25 x real time and meets the goal.
        const double audio = bytes * 8.0 / (m.kbit_per_second * 1000.0);
        const double ratio = seconds > 0 ? audio / seconds : 0;
        std::printf("%-6s %3d words recorded, %6.1f s of audio in %6.2f s: %6.1f x real time (goal %.0f x) %s\n",
                    m.name, recorded, audio, seconds, ratio, kGoal, ratio >= kGoal ? "ok" : "SLOW");
        // One failing mode sets the exit code, but the other is still measured.
        if (recorded <= 0 || ratio < kGoal) result = 1;
    }
    recordmain::CloseSoundIndexes();
    fs::remove_all(work, error);
    return result;
}
