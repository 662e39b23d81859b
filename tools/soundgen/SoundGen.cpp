// Synthesises the game's sound clips as 16-bit mono WAV files: nothing is recorded or downloaded.
// Usage: norq_soundgen OUTPUT_FOLDER
// Every clip is made from sine partials and filtered noise with simple envelopes; the spin sound and
// the music are rendered round a circle so that they loop without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

struct Buffer {
    std::vector<double> s;
    bool loop = false;  // what rings past the end comes back in at the start
    explicit Buffer(double seconds, bool looping = false)
        : s(static_cast<std::size_t>(seconds * kRate), 0.0), loop(looping) {}
    void Add(long i, double v) {
        const long n = static_cast<long>(s.size());
        if (loop) {
            s[static_cast<std::size_t>(((i % n) + n) % n)] += v;
        } else if (i >= 0 && i < n) {
            s[static_cast<std::size_t>(i)] += v;
        }
    }
    double seconds() const { return static_cast<double>(s.size()) / kRate; }
};

// A small deterministic noise source, so that every build makes the same files.
struct Noise {
    std::uint32_t x = 0x9e3779b9u;
    double Next() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return (x / 4294967295.0) * 2.0 - 1.0;
    }
};

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Attack, then exponential decay with the given time constant, and a short release at the end.
double Env(double t, double dur, double attack, double decay) {
    if (t < 0 || t > dur) return 0;
    double e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    const double release = std::min(0.02, dur * 0.2);
    if (t > dur - release) e *= (dur - t) / release;
    return e;
}

using Wave = std::function<double(double phase, double t)>;

// A tone from harmonic partials; partial k has amplitude amps[k-1] and decays `brightDecay` faster.
void Tone(Buffer& b, double start, double dur, double freq, double amp, const std::vector<double>& amps,
          double attack, double decay, double brightDecay = 0, double vibrato = 0) {
    const long i0 = static_cast<long>(start * kRate);
    const long n = static_cast<long>(dur * kRate);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double e = Env(t, dur, attack, decay);
        if (e <= 1e-5) continue;
        const double f = freq * (1.0 + vibrato * std::sin(kTwoPi * 5.0 * t));
        double v = 0;
        for (std::size_t k = 0; k < amps.size(); ++k) {
            const double bright = brightDecay > 0 ? std::exp(-t * brightDecay * static_cast<double>(k)) : 1.0;
            v += amps[k] * bright * std::sin(kTwoPi * f * static_cast<double>(k + 1) * t);
        }
        b.Add(i0 + i, amp * e * v);
    }
}

// Filtered noise with its own envelope; cutoff sweeps from c0 to c1 (Hz) over the duration.
void NoiseBurst(Buffer& b, Noise& rng, double start, double dur, double amp, double c0, double c1,
                double attack, double decay, bool highPass = false) {
    const long i0 = static_cast<long>(start * kRate);
    const long n = static_cast<long>(dur * kRate);
    double lp = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cutoff = c0 + (c1 - c0) * (t / dur);
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        const double x = rng.Next();
        lp += a * (x - lp);
        const double v = highPass ? x - lp : lp;
        b.Add(i0 + i, amp * Env(t, dur, attack, decay) * v);
    }
}

// A sine whose pitch glides from f0 to f1.
void Glide(Buffer& b, double start, double dur, double f0, double f1, double amp, double attack,
           double decay) {
    const long i0 = static_cast<long>(start * kRate);
    const long n = static_cast<long>(dur * kRate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / dur);
        phase += kTwoPi * f / kRate;
        b.Add(i0 + i, amp * Env(t, dur, attack, decay) * std::sin(phase));
    }
}

const std::vector<double> kBell{1.0, 0.45, 0.25, 0.12, 0.06};
const std::vector<double> kSoft{1.0, 0.18, 0.06};
const std::vector<double> kBrass{1.0, 0.7, 0.5, 0.35, 0.25, 0.15, 0.1};
const std::vector<double> kPure{1.0};

void Finish(Buffer& b, double peak) {
    double m = 0;
    for (double v : b.s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (double& v : b.s) v = std::tanh(v / m * 1.2) / std::tanh(1.2) * peak;
    // A few milliseconds of fade at both ends keep one-shot clips free of clicks.
    if (!b.loop) {
        const std::size_t f = std::min<std::size_t>(b.s.size() / 4, kRate / 400);
        for (std::size_t i = 0; i < f; ++i) {
            b.s[i] *= static_cast<double>(i) / f;
            b.s[b.s.size() - 1 - i] *= static_cast<double>(i) / f;
        }
    }
}

bool WriteWav(const std::filesystem::path& path, const Buffer& b) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](std::uint32_t v) {
        const char c[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
        out.write(c, 4);
    };
    auto u16 = [&](std::uint16_t v) {
        const char c[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        out.write(c, 2);
    };
    const std::uint32_t bytes = static_cast<std::uint32_t>(b.s.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (double v : b.s) {
        const double c = std::clamp(v, -1.0, 1.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0))));
    }
    return static_cast<bool>(out);
}

// The reels turning: a soft ratchet twelve times a second over a low hum; exactly one second, so the
// ticks and the hum's cycles meet the start again.
Buffer Spin() {
    Buffer b(1.0, true);
    Noise rng;
    for (int k = 0; k < 12; ++k) {
        const double t = k / 12.0;
        NoiseBurst(b, rng, t, 0.05, 0.55, 2500, 1200, 0.001, 0.012, true);
        Tone(b, t, 0.05, 880, 0.12, kPure, 0.001, 0.01);
    }
    Tone(b, 0, 1.0 + 0.05, 110, 0.10, {1.0, 0.5, 0.3}, 0.0005, 100.0);
    return b;
}

// A reel landing: a short low thump with a click on top.
Buffer ReelStop() {
    Buffer b(0.28);
    Noise rng;
    Glide(b, 0, 0.25, 160, 60, 0.9, 0.002, 0.06);
    NoiseBurst(b, rng, 0, 0.04, 0.5, 4000, 1500, 0.0005, 0.008);
    Tone(b, 0.0, 0.12, 660, 0.12, kBell, 0.001, 0.03);
    return b;
}

// A small win: a major arpeggio rising into a held chord.
Buffer Win() {
    Buffer b(1.2);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Tone(b, i * 0.09, 0.5, Midi(notes[i]), 0.35, kBell, 0.004, 0.18, 1.5);
    for (double n : {72.0, 76.0, 79.0, 84.0}) Tone(b, 0.36, 0.8, Midi(n), 0.18, kBell, 0.01, 0.3, 1.0);
    return b;
}

// Free spins won: a bell run climbing two octaves, then a shimmer on the top note.
Buffer FreeSpins() {
    Buffer b(1.4);
    const double run[] = {72, 76, 79, 84, 88, 91, 96};
    for (int i = 0; i < 7; ++i) Tone(b, i * 0.06, 0.45, Midi(run[i]), 0.28, kBell, 0.002, 0.14, 1.8);
    Tone(b, 0.42, 0.95, Midi(96), 0.2, kBell, 0.01, 0.35, 1.0, 0.006);
    Tone(b, 0.42, 0.95, Midi(84), 0.14, kSoft, 0.02, 0.4);
    return b;
}

// A spin without a win: two soft low notes falling, short and quiet so it never nags.
Buffer Lose() {
    Buffer b(0.42);
    Tone(b, 0.0, 0.2, Midi(62), 0.3, kSoft, 0.006, 0.08);
    Tone(b, 0.14, 0.28, Midi(57), 0.3, kSoft, 0.006, 0.1);
    return b;
}

// A big win: a brass-like fanfare over I-IV-V-I with coins sparkling above it.
Buffer BigWin() {
    Buffer b(3.0);
    Noise rng;
    const double chords[4][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {72, 76, 79}};
    const double starts[4] = {0.0, 0.3, 0.6, 0.9};
    const double lengths[4] = {0.32, 0.32, 0.32, 1.9};
    for (int c = 0; c < 4; ++c) {
        for (double n : chords[c])
            Tone(b, starts[c], lengths[c], Midi(n), 0.16, kBrass, 0.02, 0.9, 0.8, 0.004);
        Tone(b, starts[c], lengths[c], Midi(chords[c][0] - 24), 0.22, kSoft, 0.01, 0.5);
    }
    // A melody on top of the last chord.
    const double tune[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Tone(b, 0.9 + i * 0.12, 0.6, Midi(tune[i]), 0.16, kBell, 0.003, 0.25, 1.2);
    for (int i = 0; i < 28; ++i) {
        const double t = 0.9 + rng.Next() * 0.5 + 0.5 + i * 0.035;
        const double f = 2400 + 1800 * (0.5 + 0.5 * rng.Next());
        Tone(b, t, 0.18, f, 0.05, kBell, 0.001, 0.05, 3.0);
    }
    return b;
}

// The fanfare of the bigger wins: the big win's chords raised by `lift` semitones, played `rounds`
// times, each round a step higher, under a longer shower of coins.
Buffer Fanfare(int lift, int rounds, int coins) {
    Buffer b(1.3 * rounds + 1.8);
    Noise rng;
    const double chords[4][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {72, 76, 79}};
    for (int r = 0; r < rounds; ++r) {
        const double at = r * 1.3;
        const int up = lift + r * 2;
        for (int c = 0; c < 4; ++c) {
            const double len = c == 3 ? (r + 1 == rounds ? 1.9 : 0.5) : 0.28;
            for (double n : chords[c])
                Tone(b, at + c * 0.26, len, Midi(n + up), 0.15, kBrass, 0.02, 0.9, 0.8, 0.004);
            Tone(b, at + c * 0.26, len, Midi(chords[c][0] + up - 24), 0.2, kSoft, 0.01, 0.5);
        }
    }
    const double end = (rounds - 1) * 1.3 + 0.78;
    const double tune[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        Tone(b, end + i * 0.12, 0.6, Midi(tune[i] + lift), 0.15, kBell, 0.003, 0.25, 1.2);
    for (int i = 0; i < coins; ++i) {
        const double t = 0.4 + rng.Next() * (1.3 * rounds) + i * 0.01;
        const double f = 2400 + 1800 * (0.5 + 0.5 * rng.Next());
        Tone(b, t, 0.18, f, 0.05, kBell, 0.001, 0.05, 3.0);
    }
    return b;
}

// A mega win: the fanfare twice, climbing.
Buffer MegaWin() {
    return Fanfare(2, 2, 60);
}

// An epic win: three rounds and a storm of coins.
Buffer EpicWin() {
    return Fanfare(4, 3, 110);
}

// A button press: a short, round blip.
Buffer ButtonClick() {
    Buffer b(0.08);
    Noise rng;
    Glide(b, 0, 0.07, 1800, 1200, 0.7, 0.0008, 0.018);
    NoiseBurst(b, rng, 0, 0.01, 0.25, 6000, 3000, 0.0003, 0.003);
    return b;
}

// A window opening: air rising into a soft chime.
Buffer WindowOpen() {
    Buffer b(0.45);
    Noise rng;
    NoiseBurst(b, rng, 0, 0.3, 0.35, 400, 5000, 0.12, 0.1);
    Tone(b, 0.18, 0.26, Midi(84), 0.25, kBell, 0.004, 0.1, 1.5);
    Tone(b, 0.22, 0.22, Midi(91), 0.15, kBell, 0.004, 0.08, 1.5);
    return b;
}

// A window closing: air falling.
Buffer WindowClose() {
    Buffer b(0.35);
    Noise rng;
    NoiseBurst(b, rng, 0, 0.3, 0.35, 5000, 400, 0.02, 0.12);
    Tone(b, 0.0, 0.2, Midi(79), 0.18, kBell, 0.003, 0.06, 1.5);
    return b;
}

// A coin: the familiar two quick pings, the second higher.
Buffer Coin() {
    Buffer b(0.5);
    Tone(b, 0.0, 0.1, Midi(83), 0.4, {1.0, 0.3, 0.1}, 0.001, 0.08);
    Tone(b, 0.07, 0.42, Midi(88), 0.4, {1.0, 0.3, 0.1}, 0.001, 0.16);
    return b;
}

// The music loop: eight seconds at 120 beats a minute, C - Am - F - G, a soft pad, a walking bass, a
// bell arpeggio and light hats. Rendered round a circle so its end runs into its start.
Buffer Music() {
    const double beat = 0.5;
    Buffer b(16 * beat, true);
    Noise rng;
    const double roots[4] = {48, 45, 41, 43};  // C3 A2 F2 G2
    const double chords[4][4] = {{60, 64, 67, 72}, {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * 4 * beat;
        for (int k = 0; k < 3; ++k)
            Tone(b, t0, 4 * beat + 0.25, Midi(chords[bar][k]), 0.07, kSoft, 0.35, 3.0, 0, 0.002);
        // Bass: root on 1, fifth on 2 and a half, root again on 3.
        Tone(b, t0, 0.9 * beat * 2, Midi(roots[bar]), 0.32, {1.0, 0.35, 0.1}, 0.005, 0.35);
        Tone(b, t0 + 2.5 * beat, 0.45, Midi(roots[bar] + 7), 0.2, {1.0, 0.35, 0.1}, 0.005, 0.2);
        Tone(b, t0 + 3 * beat, 0.9, Midi(roots[bar]), 0.26, {1.0, 0.35, 0.1}, 0.005, 0.3);
        // Arpeggio in eighths, up and back.
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e)
            Tone(b, t0 + e * beat * 0.5, 0.5, Midi(chords[bar][pattern[e]] + 12), e % 2 ? 0.07 : 0.1, kBell,
                 0.003, 0.16, 2.0);
        for (int h = 0; h < 4; ++h)
            NoiseBurst(b, rng, t0 + (h + 0.5) * beat, 0.06, 0.05, 9000, 7000, 0.001, 0.015, true);
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    struct Clip {
        const char* name;
        Buffer (*make)();
        double peak;
    };
    const Clip clips[] = {{"spin", Spin, 0.45},
                          {"reel_stop", ReelStop, 0.8},
                          {"win", Win, 0.8},
                          {"big_win", BigWin, 0.85},
                          {"mega_win", MegaWin, 0.85},
                          {"epic_win", EpicWin, 0.85},
                          {"free_spins", FreeSpins, 0.75},
                          {"lose", Lose, 0.3},
                          {"button_click", ButtonClick, 0.6},
                          {"window_open", WindowOpen, 0.6},
                          {"window_close", WindowClose, 0.6},
                          {"coin", Coin, 0.7},
                          {"music_loop", Music, 0.7}};
    for (const Clip& c : clips) {
        Buffer b = c.make();
        Finish(b, c.peak);
        const auto path = dir / (std::string(c.name) + ".wav");
        if (!WriteWav(path, b)) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
