/*
 * Synthesises sound effects and music loops as samples from a JSON recipe. Generate picks Sfx or
 * Music by kind; both turn the recipe into Voice values and let Render add each of them into one
 * shared sample buffer. The sum may pass full scale, so Generate applies the volume and a soft
 * limit at the end, before the WAV encoding. Noise comes from a seeded generator, so a recipe
 * gives the same noise each time.
 */
#include "tools/content/SoundGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/content/ContentError.h"
#include "tools/content/WavEncoder.h"

namespace Content {

namespace {

constexpr double kTau = 6.283185307179586;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

Wave ParseWave(const std::string& name, const std::string& file) {
    if (name == "sine")
        return Wave::Sine;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "square")
        return Wave::Square;
    if (name == "saw")
        return Wave::Saw;
    if (name == "noise")
        return Wave::Noise;
    throw ContentError(file, "field \"wave\": unknown wave \"" + name + "\"");
}

// Times are in seconds and frequencies in hertz. Music fills this struct by position, so
// reordering the fields would silently change its voices.
struct Voice {
    Wave wave = Wave::Sine;
    double start = 0, duration = 0.1, freq = 440, freqEnd = 440, attack = 0.005, release = 0.05, volume = 0.5;
};

class Noise {
public:
    // A zero state would stay zero under the shifts and xors, so seed 0 becomes 1.
    explicit Noise(std::uint32_t seed) : mState(seed ? seed : 1) {}
    double Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        // The state is never 0, so the result lies strictly between -1 and 1.
        return double(mState) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t mState;
};

// A looping track wraps note tails to its start, so the loop point does not click.
void Render(std::vector<float>& out, const Voice& voice, int sampleRate, Noise& noise, bool wrap = false) {
    // Samples are added, not set, so voices can overlap. At 22050 Hz a voice with start 0.5 and
    // duration 0.1 covers 2205 samples from index 11025.
    const auto first = std::size_t(std::max(0.0, voice.start) * sampleRate);
    const auto count = std::size_t(voice.duration * sampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && !out.empty(); ++i) {
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap)
                break;
            // In a loop of 1000 samples, a voice of 200 starting at 900 writes its second half to
            // 0 to 99.
            at %= out.size();
        }
        const double t = double(i) / sampleRate;
        // Runs from 0 to 1 over the voice, so a glide from 440 to 880 Hz is at about 622 Hz
        // halfway. Both frequencies must be above zero for the division and the power, which Sfx
        // ensures by raising them to at least 1.
        const double progress = count > 1 ? double(i) / double(count - 1) : 0.0;
        // Exponential glide sounds natural for pitch sweeps.
        const double freq = voice.freq * std::pow(voice.freqEnd / voice.freq, progress);
        // Phase is summed step by step rather than computed from time, so the wave does not jump
        // while the frequency glides.
        phase += freq / sampleRate;
        phase -= std::floor(phase);
        double value = 0;
        switch (voice.wave) {
        case Wave::Sine: value = std::sin(kTau * phase); break;
        case Wave::Triangle: value = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
        case Wave::Square: value = phase < 0.5 ? 0.6 : -0.6; break;
        case Wave::Saw: value = (2.0 * phase - 1.0) * 0.6; break;
        case Wave::Noise: value = noise.Next(); break;
        }
        double envelope = 1.0;
        if (voice.attack > 0 && t < voice.attack)
            envelope = t / voice.attack;
        const double untilEnd = voice.duration - t;
        if (voice.release > 0 && untilEnd < voice.release)
            envelope *= std::max(0.0, untilEnd / voice.release);
        out[at] += float(value * envelope * voice.volume);
    }
}

// Note 69 is 440 Hz and twelve notes are an octave, so 57 gives 220 Hz.
double MidiToFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::vector<float> Sfx(const Json& recipe, int sampleRate, const std::string& file) {
    const Json& voices = JsonFile::Member(recipe, "voices", file);
    if (!voices.is_array() || voices.empty())
        throw ContentError(file, "field \"voices\" must be a non-empty array");
    double length = 0;
    std::vector<Voice> parsed;
    for (const Json& item : voices) {
        Voice voice;
        voice.wave = ParseWave(JsonFile::StringOr(item, "wave", "sine", file), file);
        voice.start = JsonFile::NumberOr(item, "start", 0, file);
        voice.duration = JsonFile::NumberOr(item, "duration", 0.1, file);
        voice.freq = std::max(1.0, JsonFile::NumberOr(item, "freq", 440, file));
        voice.freqEnd = std::max(1.0, JsonFile::NumberOr(item, "freqEnd", voice.freq, file));
        voice.attack = JsonFile::NumberOr(item, "attack", 0.005, file);
        voice.release = JsonFile::NumberOr(item, "release", std::min(0.05, voice.duration), file);
        voice.volume = JsonFile::NumberOr(item, "volume", 0.5, file);
        // Together with the limit on start this keeps a sound within 60 s and the buffer bounded.
        if (voice.duration <= 0 || voice.duration > 30)
            throw ContentError(file, "field \"duration\" out of range");
        if (voice.start < 0 || voice.start > 30)
            throw ContentError(file, "field \"start\" out of range");
        length = std::max(length, voice.start + voice.duration);
        parsed.push_back(voice);
    }
    std::vector<float> out(std::size_t(length * sampleRate) + 1, 0.0f);
    // All voices draw from this one generator in turn, so reordering noise voices changes the
    // sound.
    Noise noise(std::uint32_t(JsonFile::IntegerOr(recipe, "seed", 7, file)));
    for (const Voice& voice : parsed)
        Render(out, voice, sampleRate, noise);
    return out;
}

std::vector<float> Music(const Json& recipe, int sampleRate, const std::string& file) {
    const double bpm = JsonFile::NumberOr(recipe, "bpm", 90, file);
    const int beatsPerChord = int(JsonFile::IntegerOr(recipe, "beatsPerChord", 4, file));
    const Json& chords = JsonFile::Member(recipe, "chords", file);
    if (!chords.is_array() || chords.empty())
        throw ContentError(file, "field \"chords\" must be a non-empty array");
    std::vector<int> pattern = {0, 1, 2, 1};
    if (recipe.contains("arpeggio"))
        pattern = recipe.at("arpeggio").get<std::vector<int>>();
    if (pattern.empty() || bpm <= 0 || beatsPerChord <= 0)
        throw ContentError(file, "bad tempo or arpeggio");

    const double beat = 60.0 / bpm;
    const double step = beat / 2.0; // arpeggio in eighth notes
    const double loopLength = beat * beatsPerChord * double(chords.size());
    // Checked before the buffer is allocated. Four chords of four beats at 90 bpm last about 10.7
    // s.
    if (loopLength > 120)
        throw ContentError(file, "a music loop may last at most 120 s");
    std::vector<float> out(std::size_t(loopLength * sampleRate), 0.0f);
    Noise noise(1);
    double time = 0;
    for (const Json& chord : chords) {
        const auto notes = chord.get<std::vector<int>>();
        if (notes.empty())
            throw ContentError(file, "field \"chords\": a chord has no notes");
        // A soft pad of the root an octave down, held for the chord.
        Voice bass{Wave::Triangle, time, beat * beatsPerChord, MidiToFrequency(notes[0] - 12.0), 0, 0.05, 0.3, 0.22};
        bass.freqEnd = bass.freq;
        Render(out, bass, sampleRate, noise, true);
        const int steps = beatsPerChord * 2;
        for (int s = 0; s < steps; ++s) {
            const int index = pattern[std::size_t(s) % pattern.size()];
            // An index past the chord wraps round and goes up an octave: with notes 60, 64, 67,
            // index 3 gives 72.
            const double note = notes[std::size_t(index) % notes.size()] + (index >= int(notes.size()) ? 12 : 0);
            // Notes last 1.6 steps, so each rings into the next and the last of the loop runs 0.6
            // steps over the end, back to the start.
            Voice voice{Wave::Sine, time + s * step, step * 1.6, MidiToFrequency(note), 0, 0.01, step * 1.2, 0.18};
            voice.freqEnd = voice.freq;
            Render(out, voice, sampleRate, noise, true);
        }
        time += beat * beatsPerChord;
    }
    return out;
}

} // namespace

std::string SoundGenerator::Generate(const Json& recipe, const std::string& file) {
    const std::string kind = JsonFile::String(recipe, "kind", file);
    const int sampleRate = int(JsonFile::IntegerOr(recipe, "sampleRate", 22050, file));
    if (sampleRate < 8000 || sampleRate > 48000)
        throw ContentError(file, "field \"sampleRate\" out of range");
    std::vector<float> samples;
    try {
        if (kind == "sfx") {
            samples = Sfx(recipe, sampleRate, file);
        } else if (kind == "music") {
            samples = Music(recipe, sampleRate, file);
        } else {
            throw ContentError(file, "field \"kind\": unknown sound kind \"" + kind + "\"");
        }
    } catch (const Json::exception& error) {
        throw ContentError(file, std::string("bad recipe value: ") + error.what());
    }
    const double gain = JsonFile::NumberOr(recipe, "volume", 1.0, file);
    // Small values pass almost unchanged and large ones bend towards 1: 0.1 gives about 0.0997,
    // 1.0 about 0.76.
    for (float& sample : samples)
        sample = float(std::tanh(sample * gain));
    return WavEncoder::Encode(samples, sampleRate);
}

} // namespace Content
