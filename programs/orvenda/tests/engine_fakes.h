// Fakes of what the strip's engine is driven over: a player that plays until
// told the sound ended, sounds that log what they were asked to play, a word
// source naming each word after its library offset, a selector that writes a
// fixed choice, a clock the test moves, and a view that records what it was
// asked to show.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/files/int_array_file.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "programs/orvenda/strip_engine.h"
#include "programs/orvenda/strip_state.h"

struct FakePlayer : StripPlayer {
    std::vector<std::string>* log = nullptr;
    std::string file;
    bool open = false;
    bool playing = false;
    std::vector<std::string> commands;

    void SetFileName(std::string_view name) override { file = name; }
    std::string FileName() const override { return file; }
    bool Command(std::string_view command) override {
        commands.emplace_back(command);
        if (command == "Open") {
            // As the control: a file that is not there does not open. The
            // sounds' own temporary files count as there.
            open = !file.empty() &&
                   (file.starts_with("tmpfile\\") || platform::is_regular_file(platform::resolve_path(file)));
            return open;
        }
        if (command == "Play") {
            if (!open) return false;
            playing = true;
            if (log) log->push_back("play " + file);
            return true;
        }
        if (command == "Stop" || command == "Close") {
            playing = false;
            if (command == "Close") open = false;
            return true;
        }
        return false;
    }
    bool Playing() const override { return playing; }
};

struct FakeSounds : StripSounds {
    std::vector<std::string>* log = nullptr;
    FakePlayer* player = nullptr;
    int word_result = 1;  // what PlayWordSound answers
    int meaning_result = 1;
    int sentence_result = 1;
    bool play_starts = true;  // false: "playing" is answered, but the file does not play
    bool speaking = false;

    int Answer(const char* what, std::string_view text, int result) {
        if (log) log->push_back(std::string(what) + " " + std::string(text));
        if (result == 1) {
            player->file = std::string("tmpfile\\") + what + ".wav";
            player->playing = play_starts;
        }
        if (result == 3) speaking = true;
        return result;
    }
    int PlayWordSound(std::string_view word) override { return Answer("word", word, word_result); }
    int PlayMeaningSound(std::string_view word) override { return Answer("meaning", word, meaning_result); }
    int PlaySentenceSound(std::string_view sentence) override { return Answer("sentence", sentence, sentence_result); }
    void SpeakText(std::string_view text) override {
        if (log) log->push_back("speak " + std::string(text));
        speaking = true;
    }
    void StopSpeaking() override { speaking = false; }
    bool StillSpeaking() override { return speaking; }
};

struct FakeWords : StripWords {
    bool sentences = true;
    void Read(std::int32_t offset, std::string& word, std::string& explanation, std::string& pron) override {
        word = "w" + std::to_string(offset);
        explanation = "m" + std::to_string(offset);
        pron = "p" + std::to_string(offset);
    }
    bool ExampleSentence(std::string_view word, std::string& sentence) override {
        if (!sentences) return false;
        sentence = "A " + std::string(word) + ".";
        return true;
    }
};

struct FakeSelector : StripSelector {
    std::vector<std::int32_t> choice;  // written to the selection file; none: no file
    std::vector<SelectorMain::SelectorRequest> requests;
    SelectorMain::SelectorResult Run(const SelectorMain::SelectorRequest& request) override {
        requests.push_back(request);
        SelectorMain::SelectorResult result;
        if (!choice.empty()) {
            brambix::vcWriteIntArrayToFile(request.result_file, choice, static_cast<int>(choice.size()));
            result.file_written = true;
            result.chosen = choice;
        }
        return result;
    }
};

struct FakeClock : StripClock {
    std::int64_t now = 1000;
    std::int64_t Milliseconds() override { return now; }
    std::int32_t Today() override { return 46000; }
};

struct FakeView : StripView {
    bool display_timer = false, sound_timer = false, title_timer = false;
    int restarts = 0;
    bool minimised = false;
    std::string word_progress;
    std::int32_t whole_progress = -1;
    std::string degree, sample;
    int late_meanings = 0;
    std::vector<bool> layouts;  // `first` of each new word's layout
    std::function<void()> on_repaint;

    void SetDisplayTimer(bool on) override { display_timer = on; }
    void RestartDisplayTimer() override { ++restarts; }
    void SetSoundTimer(bool on) override { sound_timer = on; }
    void SetTitleTimer(bool on) override { title_timer = on; }
    void HideTitle() override {}
    bool Minimised() override { return minimised; }
    void Repaint() override {
        if (on_repaint) on_repaint();
    }
    void DrawLateMeaning() override { ++late_meanings; }
    void ShowWordProgress(const std::string& text) override { word_progress = text; }
    void ShowWholeProgress(std::int32_t n) override { whole_progress = n; }
    void ShowDegree(const std::string& text) override { degree = text; }
    void ShowSample(const std::string& caption) override { sample = caption; }
    void LayoutNewWord(bool first) override { layouts.push_back(first); }
    void PlaceProgressLabels() override {}
    void TooltipChanged() override {}
};

// An engine over the fakes.
struct EngineRig {
    std::vector<std::string> log;
    FakeView view;
    FakePlayer player;
    FakeSounds sounds;
    FakeWords words;
    FakeSelector selector;
    FakeClock clock;
    StripEngine engine{view, player, sounds, words, selector, clock};

    EngineRig() {
        player.log = &log;
        sounds.log = &log;
        sounds.player = &player;
    }

    // Lets the sounds run: each play ends when the next 100 ms step comes.
    // False when the task was still busy after `steps` steps.
    bool RunSounds(int steps = 200) {
        for (int i = 0; i < steps && engine.SoundStage != StripEngine::Idle; ++i) {
            if (player.playing) {
                player.playing = false;
                engine.PlayerDone(1);
            }
            sounds.speaking = false;
            clock.now += StripEngine::kSoundStepMs;
            engine.SoundStep();
        }
        return engine.SoundStage == StripEngine::Idle;
    }
};
