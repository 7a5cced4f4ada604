/*
 * Renders the game's sound effects and its background tune from descriptions of single tones.
 * Small helpers build a Tone or return a changed copy, so they nest, and each effect mixes a few
 * layers into an empty buffer at start times in seconds. The tune instead fills a buffer of fixed
 * length from tables of melody and chords, wrapping tones that run past the end so that it loops.
 * Recipes pairs each name with its function, and nothing is rendered until that function is
 * called.
 */
#include "tools/synth/Sounds.h"

#include <cmath>
#include <sstream>

namespace synth {

namespace {

// A duty of 0.5 is an even square wave; smaller values such as 0.25 give a thinner, more nasal
// sound. Attack, decay and sustain stay at the defaults of Tone unless Pluck or the caller sets
// them.
Tone Sq(float f, float len, float rel, float gain = 1, float duty = 0.5f) {
    Tone t;
    t.wave = Wave::Square;
    t.freq = f;
    t.length = len;
    t.release = rel;
    t.gain = gain;
    t.duty = duty;
    return t;
}

// Weaker in overtones than the square, so in many effects it carries the body while a quieter Sq
// adds the edge.
Tone Tri(float f, float len, float rel, float gain = 1) {
    Tone t;
    t.wave = Wave::Triangle;
    t.freq = f;
    t.length = len;
    t.release = rel;
    t.gain = gain;
    return t;
}

// Noise has no pitch, so freq is left alone and the filter shapes the colour. The fixed seed gives
// the same samples on each render. The 1 ms attack makes a hard start, which Pluck replaces with 2
// ms when wrapped around it.
Tone Hiss(float len, float rel, float gain, Filter filter, float cutoff, uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.length = len;
    t.release = rel;
    t.gain = gain;
    t.filter = filter;
    t.cutoff = cutoff;
    t.seed = seed;
    t.attack = 0.001f;
    return t;
}

// Works on a copy. It sets the starting cutoff but not cutoffEnd, so a filter sweep is added by
// the caller afterwards.
Tone Soft(Tone t, float cutoff) {
    t.filter = Filter::LowPass;
    t.cutoff = cutoff;
    return t;
}

// Sets just the end of the glide; the start is the pitch the tone already has. Slide(Tri(1400,
// ...), 900) falls from 1400 to 900 Hz.
Tone Slide(Tone t, float to) {
    t.freqEnd = to;
    return t;
}

// With the default sustain of 0 the tone dies away through its decay even if length has time left.
// It overwrites attack, so a tone that needs a slower start must have it set after this call.
Tone Pluck(Tone t, float decay, float sustain = 0) {
    t.attack = 0.002f;
    t.decay = decay;
    t.sustain = sustain;
    return t;
}

// ---- effects ---------------------------------------------------------------------

Buffer Button() {
    Buffer b;
    // The quick fall from 1400 to 900 Hz makes the tick, and the few milliseconds of noise on top
    // give it a hard front.
    Add(b, 0, Pluck(Slide(Tri(1400, 0.035f, 0.025f), 900), 0.015f));
    Add(b, 0, Pluck(Hiss(0.004f, 0.01f, 0.25f, Filter::LowPass, 4000, 11), 0.004f));
    return b;
}

Buffer Click2() {
    Buffer b;
    Add(b, 0, Pluck(Soft(Sq(1800, 0.01f, 0.01f, 0.5f), 5000), 0.006f));
    Add(b, 0, Pluck(Tri(900, 0.03f, 0.02f, 0.8f), 0.012f));
    return b;
}

Buffer Success() {
    Buffer b;
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) {
        float f = NoteHz(notes[i]);
        bool last = i == 3;
        // The first three notes last 0.085 s, under the 0.1 s step, so the run stays crisp; the
        // fourth is held.
        float len = last ? 0.32f : 0.085f, rel = last ? 0.28f : 0.05f;
        Tone lead = Pluck(Tri(f, len, rel, 0.7f), last ? 0.3f : 0.08f, 0.55f);
        Tone edge = Pluck(Soft(Sq(f, len, rel, 0.25f, 0.25f), 3500), last ? 0.25f : 0.06f, 0.4f);
        // Only the held note is long enough for vibrato to be heard. Both layers get the same rate
        // and depth, or they would drift out of tune with each other.
        if (last) {
            lead.vibratoHz = edge.vibratoHz = 6;
            lead.vibratoDepth = edge.vibratoDepth = 0.15f;
        }
        Add(b, 0.1f * float(i), lead);
        Add(b, 0.1f * float(i), edge);
    }
    // Two faint high notes come in at 0.36 and 0.42 s, while the last note, begun at 0.3 s, still
    // sounds.
    Add(b, 0.36f, Pluck(Tri(NoteHz("G6"), 0.05f, 0.2f, 0.2f), 0.06f));
    Add(b, 0.42f, Pluck(Tri(NoteHz("C7"), 0.05f, 0.25f, 0.18f), 0.07f));
    return b;
}

Buffer Failed() {
    Buffer b;
    Tone first = Soft(Sq(NoteHz("G4"), 0.22f, 0.06f, 0.6f), 2400);
    // The closing filter, 2400 down to 900 Hz, dulls the note while its pitch stays put.
    first.cutoffEnd = 900;
    Add(b, 0, first);
    Add(b, 0, Tri(NoteHz("G3"), 0.22f, 0.06f, 0.5f));
    // The pitch sinks a whole tone while the resonant filter closes from 2600 to 420 Hz, which
    // gives the mournful "wah". The triangle an octave below slides by the same interval, so the
    // layers stay an octave apart.
    Tone wah = Slide(Soft(Sq(NoteHz("Eb4"), 0.42f, 0.16f, 0.6f), 2600), NoteHz("C#4"));
    wah.cutoffEnd = 420;
    wah.resonance = 0.5f;
    wah.vibratoHz = 5;
    wah.vibratoDepth = 0.25f;
    Add(b, 0.27f, wah);
    Add(b, 0.27f, Slide(Tri(NoteHz("Eb3"), 0.42f, 0.16f, 0.5f), NoteHz("C#3")));
    return b;
}

Buffer Hei() {
    Buffer b;
    // Two chirps, each rising an octave: 440 to 880 Hz, then 660 to 1320 Hz, a fifth higher.
    Add(b, 0, Slide(Tri(440, 0.07f, 0.04f, 0.9f), 880));
    Add(b, 0, Soft(Slide(Sq(440, 0.07f, 0.04f, 0.2f, 0.25f), 880), 3000));
    Add(b, 0.11f, Pluck(Slide(Tri(660, 0.12f, 0.12f, 0.9f), 1320), 0.12f, 0.5f));
    Add(b, 0.11f, Pluck(Soft(Slide(Sq(660, 0.12f, 0.12f, 0.2f, 0.25f), 1320), 3500), 0.1f, 0.4f));
    return b;
}

Buffer OpenDoor() {
    Buffer b;
    // A low pulse with deep vibrato and a resonant filter makes the creak. Its length and release
    // add up to 0.54 s, so the thud at 0.56 s falls after it.
    Tone creak = Soft(Slide(Sq(95, 0.42f, 0.12f, 0.55f, 0.3f), 150), 1300);
    creak.resonance = 0.6f;
    creak.vibratoHz = 7;
    creak.vibratoDepth = 2.5f;
    creak.attack = 0.05f;
    Add(b, 0, creak);
    Add(b, 0.56f, Pluck(Slide(Tri(95, 0.1f, 0.16f), 45), 0.09f));
    Add(b, 0.56f, Pluck(Hiss(0.04f, 0.1f, 0.5f, Filter::LowPass, 500, 23), 0.05f));
    return b;
}

Buffer GiftShow() {
    Buffer b;
    const char* notes[] = {"C6", "E6", "G6", "C7", "E7", "G7"};
    for (int i = 0; i < 6; ++i)
        Add(b, 0.055f * float(i), Pluck(Tri(NoteHz(notes[i]), 0.04f, 0.22f, 0.6f), 0.07f));
    // Echo works on what the buffer already holds, so it has to come after the last note is added.
    Echo(b, 0.09f, 0.35f, 3);
    return b;
}

Buffer Balloon() {
    Buffer b;
    Add(b, 0, Pluck(Hiss(0.025f, 0.04f, 1.0f, Filter::LowPass, 3200, 5), 0.018f));
    // The drop from 240 to 80 Hz gives the burst some weight under the noise.
    Add(b, 0, Pluck(Slide(Tri(240, 0.035f, 0.05f, 0.6f), 80), 0.03f));
    return b;
}

Buffer Pop() {
    Buffer b;
    // The rise from 500 to 1500 Hz is what sets it apart from the falling balloon burst.
    Add(b, 0, Pluck(Slide(Tri(500, 0.045f, 0.04f), 1500), 0.05f, 0.3f));
    Add(b, 0, Pluck(Hiss(0.006f, 0.01f, 0.3f, Filter::BandPass, 2500, 9), 0.006f));
    return b;
}

Buffer PickFlag() {
    Buffer b;
    float g6 = NoteHz("G6");
    Add(b, 0, Pluck(Tri(g6, 0.55f, 0.2f), 0.17f));
    // An octave above the main note and with half its decay, 0.08 against 0.17 s, so the
    // brightness goes first, as in struck metal.
    Add(b, 0, Pluck(Tri(g6 * 2, 0.3f, 0.15f, 0.3f), 0.08f));
    Add(b, 0, Pluck(Soft(Sq(g6, 0.3f, 0.15f, 0.12f), 4000), 0.06f));
    return b;
}

Buffer Ding() {
    Buffer b;
    float a5 = NoteHz("A5");
    Add(b, 0, Pluck(Tri(a5, 0.65f, 0.2f), 0.25f));
    // A5 is 880 Hz, so the partial lies near 2429 Hz, between the second and third harmonics.
    Add(b, 0, Pluck(Tri(a5 * 2.76f, 0.3f, 0.15f, 0.22f), 0.09f));  // a bell's off-key partial
    Add(b, 0, Pluck(Tri(a5 * 2, 0.4f, 0.15f, 0.25f), 0.12f));
    return b;
}

Buffer Error() {
    Buffer b;
    // Two bursts of 0.13 s at 0 and 0.2 s leave a short gap. The pitches, 110 and 116.5 Hz, are a
    // semitone apart, which makes them rough together.
    for (float at : {0.0f, 0.2f}) {
        Add(b, at, Soft(Sq(110, 0.13f, 0.04f, 0.5f), 1200));
        Add(b, at, Soft(Sq(116.5f, 0.13f, 0.04f, 0.5f), 1200));
    }
    return b;
}

Buffer Buzz() {
    Buffer b;
    Add(b, 0, Soft(Sq(180, 0.28f, 0.06f, 0.5f, 0.3f), 1800));
    // The two fundamentals beat 186 - 180 = 6 times a second, and their higher harmonics
    // proportionally faster.
    Add(b, 0, Soft(Sq(186, 0.28f, 0.06f, 0.5f, 0.3f), 1800));  // the beat between them makes the buzz
    return b;
}

Buffer Jump() {
    Buffer b;
    Add(b, 0, Soft(Slide(Sq(280, 0.12f, 0.06f, 0.45f, 0.25f), 620), 3000));
    // Both ends are half those of the square, 140 to 310 against 280 to 620 Hz, so the layers stay
    // an octave apart through the whole glide.
    Add(b, 0, Slide(Tri(140, 0.12f, 0.06f, 0.7f), 310));
    return b;
}

Buffer Land() {
    Buffer b;
    // The fall to 55 Hz makes the thump, and the dull noise below 600 Hz adds the scuff.
    Add(b, 0, Pluck(Slide(Tri(140, 0.06f, 0.08f), 55), 0.05f));
    Add(b, 0, Pluck(Hiss(0.02f, 0.05f, 0.5f, Filter::LowPass, 600, 17), 0.025f));
    return b;
}

Buffer Lose() {
    Buffer b;
    const char* notes[] = {"E5", "C5", "A4"};
    for (int i = 0; i < 3; ++i) {
        bool last = i == 2;
        float f = NoteHz(notes[i]);
        Tone lead = Tri(f, last ? 0.32f : 0.17f, last ? 0.26f : 0.05f, 0.7f);
        // Takes length and release from the lead, so the two layers end together, on the long last
        // note too.
        Tone edge = Soft(Sq(f, lead.length, lead.release, 0.3f), 2000);
        if (last) {
            // Three quarters of the frequency is a fourth down: the final A4 sinks from 440 to 330
            // Hz.
            lead = Slide(lead, f * 0.75f);
            edge = Slide(edge, f * 0.75f);
        }
        Add(b, 0.22f * float(i), lead);
        Add(b, 0.22f * float(i), edge);
    }
    return b;
}

Buffer Whoosh() {
    Buffer b;
    Tone w = Hiss(0.3f, 0.2f, 1.0f, Filter::BandPass, 300, 31);
    w.cutoffEnd = 2600;
    w.resonance = 0.5f;
    // Replaces the 1 ms attack from Hiss. Swelling for 0.22 of the 0.3 s while the band climbs
    // from 300 to 2600 Hz gives the sense of something passing.
    w.attack = 0.22f;
    Add(b, 0, w);
    return b;
}

// ---- music -------------------------------------------------------------------------

// A light tune for walking about: 16 bars of 4/4 at 112 beats a minute (34.3 s).
// Each bar is eight eighth-note slots: a note name, "." to hold, "-" to rest.
constexpr float kBpm = 112;
// A beat lasts 60 / 112 s and an eighth half of that, about 0.268 s.
constexpr float kEighth = 30.0f / kBpm;

// A hold counts only within its own bar, so a note cannot be tied over the bar line; a "." at the
// start of a bar would be silent.
const char* kMelody[16] = {
    "E5 . G5 . A5 G5 E5 .",  "C5 . D5 E5 . . - -",   "F5 . A5 . C6 A5 F5 .", "G5 . . . D5 . - -",
    "E5 . G5 . A5 G5 E5 G5", "A5 . C6 . B5 A5 E5 .", "F5 . A5 . G5 . B5 .",  "C6 . . . - - - -",
    "A5 . C6 . A5 . F5 .",   "G5 . B5 . D6 . B5 .",  "G5 . E5 . B4 . E5 .",  "A5 . . . C6 . A5 .",
    "F5 . E5 . D5 . C5 .",   "D5 . E5 . G5 . B5 .",  "C6 . G5 . E5 . G5 .",  "D5 . . . G4 . B4 D5",
};
// Chord of each half bar: root, third, fifth.
const char* kChords[16][2] = {
    {"C", "C"}, {"Am", "Am"}, {"F", "F"},   {"G", "G"},   {"C", "C"}, {"Am", "Am"}, {"F", "G"}, {"C", "C"},
    {"F", "F"}, {"G", "G"},   {"Em", "Em"}, {"Am", "Am"}, {"F", "F"}, {"G", "G"},   {"C", "C"}, {"G", "G"},
};

struct Chord {
    const char* name;
    const char* notes[3];  // octave 4
    const char* bass;      // octave 2
};
// No chord tone lies above G4, the lowest note of the melody, so the arpeggio stays beneath the
// tune.
const Chord kChordTable[] = {
    {"C", {"C4", "E4", "G4"}, "C2"}, {"Am", {"A3", "C4", "E4"}, "A2"}, {"F", {"F3", "A3", "C4"}, "F2"},
    {"G", {"G3", "B3", "D4"}, "G2"}, {"Em", {"E3", "G3", "B3"}, "E2"},
};

const Chord& FindChord(const std::string& name) {
    for (auto& c : kChordTable)
        if (name == c.name) return c;
    // An unknown name plays as C without any error, so a new chord in kChords needs an entry in
    // the table as well.
    return kChordTable[0];
}

std::vector<std::string> Slots(const char* bar) {
    std::istringstream in(bar);
    std::vector<std::string> out;
    for (std::string s; in >> s;) out.push_back(s);
    // Keeps the reader within bounds: a short bar is filled up with rests and a long one is cut to
    // eight slots.
    out.resize(8, "-");
    return out;
}

Buffer Bgm() {
    const int bars = 16;
    // The size is set beforehand and rounded once from the whole length, 128 eighths or about 34.3
    // s, so the loop ends on a bar line however long the last tones ring.
    Buffer b(size_t(std::lround(bars * 8 * kEighth * kRate)), 0.0f);
    for (int bar = 0; bar < bars; ++bar) {
        float t0 = float(bar) * 8 * kEighth;
        // Melody: a triangle lead with a little vibrato.
        auto slots = Slots(kMelody[bar]);
        for (int i = 0; i < 8; ++i) {
            // A hold starts nothing here, as its time was already counted into the note before it.
            if (slots[size_t(i)] == "." || slots[size_t(i)] == "-") continue;
            // Counts the note's own slot plus the holds after it: "E5 . G5" gives the E5 two
            // eighths, and "C6 . . ." gives four.
            int len = 1;
            while (i + len < 8 && slots[size_t(i + len)] == ".") ++len;
            // Sounding for 85% of the written time leaves a small gap between notes: two eighths
            // are about 0.54 s, of which 0.46 s are held before the release.
            Tone lead = Tri(NoteHz(slots[size_t(i)]), kEighth * float(len) * 0.85f, 0.07f, 0.55f);
            lead.attack = 0.012f;
            lead.decay = 0.3f;
            lead.sustain = 0.6f;
            lead.vibratoHz = 5;
            // Vibrato is kept for notes of three eighths or more; on shorter ones it would sound
            // like a wrong pitch.
            lead.vibratoDepth = len > 2 ? 0.12f : 0;
            AddWrapped(b, t0 + kEighth * float(i), lead);
        }
        for (int half = 0; half < 2; ++half) {
            const Chord& c = FindChord(kChords[bar][half]);
            // Half a bar is four eighths, so the second half of the first bar starts at 4 eighths,
            // about 1.07 s.
            float h0 = t0 + float(half) * 4 * kEighth;
            // Chords: a quiet, rounded pulse arpeggio in eighths.
            const int order[4] = {0, 1, 2, 1};
            // The order takes root, third, fifth, third, one for each eighth, so the pattern comes
            // back to the root at the next half bar.
            for (int i = 0; i < 4; ++i) {
                Tone arp =
                    Pluck(Soft(Sq(NoteHz(c.notes[order[i]]), kEighth * 0.7f, 0.05f, 0.12f, 0.125f), 1800),
                          0.12f, 0.3f);
                AddWrapped(b, h0 + kEighth * float(i), arp);
            }
            // Bass: root, root again on the off-beat, then the root an octave up.
            float root = NoteHz(c.bass);
            Tone bass = Pluck(Soft(Sq(root, kEighth * 1.4f, 0.05f, 0.35f, 0.25f), 700), 0.25f, 0.6f);
            AddWrapped(b, h0, bass);
            // The one Tone is changed between calls, and each change carries on to the next note:
            // the octave note keeps this shorter length. Its first note, 1.4 eighths long, is over
            // before the second starts at 2.
            bass.length = kEighth * 0.7f;
            AddWrapped(b, h0 + kEighth * 2, bass);
            bass.freq = root * 2;
            AddWrapped(b, h0 + kEighth * 3, bass);
            // Drums: a soft kick on the beat, a brushed snare on the back beat, a hat between.
            AddWrapped(b, h0, Pluck(Slide(Tri(120, 0.05f, 0.08f, 0.6f), 45), 0.05f));
            // The third eighth of each half bar is beat 2 or beat 4 of the bar.
            AddWrapped(b, h0 + kEighth * 2,
                       Pluck(Hiss(0.03f, 0.08f, 0.14f, Filter::BandPass, 1800, 41), 0.04f));
            // The hats fall on the second and fourth eighths, between kick and snare. Their seeds,
            // 44 and 46, differ, so the two do not sound identical.
            for (int i = 1; i < 4; i += 2)
                AddWrapped(b, h0 + kEighth * float(i),
                           Pluck(Hiss(0.01f, 0.03f, 0.06f, Filter::HighPass, 6000, 43 + uint32_t(i)), 0.01f));
        }
    }
    return b;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. A new sound needs its function above and a row here; the flag is true for the looping
// tune alone.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> r = {
        {"button", false, Button},     {"bgm1", true, Bgm},         {"Success", false, Success},
        {"Failed", false, Failed},     {"Hei", false, Hei},         {"OpenDoor", false, OpenDoor},
        {"giftshow", false, GiftShow}, {"balloon", false, Balloon}, {"PickFlag", false, PickFlag},
        {"Error", false, Error},       {"Jump", false, Jump},       {"Land", false, Land},
        {"Lose", false, Lose},         {"Click2", false, Click2},   {"Pop", false, Pop},
        {"Whoosh", false, Whoosh},     {"Ding", false, Ding},       {"Buzz", false, Buzz},
    };
    return r;
}

}  // namespace synth
