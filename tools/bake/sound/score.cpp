/*
 * Turns the words of a score into timed notes, and spreads chords over a rhythm. Both go through
 * readSteps, which handles beats, ties and bar lines and leaves the keys to the function it is
 * given. In a rhythm the keys are chord members counted from 0, or -1 for the whole chord, until
 * strum swaps them for real ones.
 */
#include "bake/sound/score.h"

#include "base/log.h"
#include "base/parse.h"

#include <cmath>

namespace qv::bake {
namespace {

constexpr float beatsPerBar = 4, eighth = 0.5f, softVelocity = 0.55f;
constexpr int wholeChord = -1, drumKey = 60;

int keyOf(std::string_view name) {
    // A letter's index is its semitone above C. "F#4" gives 12 * 5 + 5 + 1 = 66.
    constexpr std::string_view letters = "C D EF G A B";
    const std::size_t letter = name.size() < 2 ? letters.npos : letters.find(name[0]);
    if (letter == letters.npos) fail("\"{}\" is not a note", name);
    const int accidental = name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    const auto octave = parseInt(name.substr(accidental ? 2 : 1));
    if (!octave || *octave < 0 || *octave > 8) fail("\"{}\" is not a note", name);
    return 12 * (*octave + 1) + static_cast<int>(letter) + accidental;
}

std::vector<int> keysOf(std::string_view word) {
    if (word == "x") return {drumKey};
    std::vector<int> keys;
    // Keeps the written order, on which strum relies to find the lowest note first.
    for (std::string_view name : split(word, '+')) keys.push_back(keyOf(name));
    return keys;
}

std::vector<int> chordMemberOf(std::string_view word) {
    if (word == "x") return {wholeChord};
    const auto member = parseInt(word);
    if (!member || *member < 1) fail("\"{}\" is not a note of a chord", word);
    return {*member - 1};
}

Score readSteps(std::string_view text, float step, std::vector<int> (*readKeys)(std::string_view)) {
    Score score;
    int steps = 0;
    bool sounding = false;
    for (std::string_view word : splitWords(text)) {
        if (word == "|") {
            // Measures to the nearest bar, so 3.999 passes and 3.5 fails.
            if (std::abs(std::remainder(score.beats, beatsPerBar)) > 0.01f)
                fail("a bar line stands at beat {}, inside a bar", score.beats);
            continue;
        }
        if (word == ".") {
            sounding = false;
        } else if (word == "-") {
            if (!sounding) fail("the tie at beat {} follows no note", score.beats);
            score.notes.back().length += step;
        } else {
            const bool soft = word.ends_with('~');
            word.remove_suffix(soft);
            score.notes.push_back({score.beats, step, readKeys(word), soft ? softVelocity : 1});
            sounding = true;
        }
        // Multiplied and not summed, so that rounding errors do not pile up.
        score.beats = static_cast<float>(++steps) * step;
    }
    return score;
}

} // namespace

Score readScore(std::string_view text, float step) {
    return readSteps(text, step, keysOf);
}

Score strum(const Score& chords, std::string_view rhythm) {
    const Score strokes = readSteps(rhythm, eighth, chordMemberOf);
    // With a stroke, strokes.beats is at least one eighth; at zero the loop below would never
    // advance.
    if (strokes.notes.empty()) fail("the rhythm has no stroke");
    Score score{.beats = chords.beats};
    for (const Note& chord : chords.notes) {
        const float end = chord.start + chord.length;
        // Starts at the repeat at or before the chord, so the rhythm runs on across chords. For a
        // chord from 3 to 5 and a rhythm of 2 beats, the origins are 2 and 4.
        for (float origin = std::floor(chord.start / strokes.beats) * strokes.beats; origin < end;
             origin += strokes.beats) {
            for (Note stroke : strokes.notes) {
                stroke.start += origin;
                if (stroke.start < chord.start || stroke.start >= end) continue;
                const int member = stroke.keys[0];
                // Numbers beyond the chord wrap round: "4" is member 3, and 3 % 3 = 0 is the
                // lowest of three keys.
                stroke.keys = member == wholeChord ? chord.keys
                                                   : std::vector{chord.keys[member % std::ssize(chord.keys)]};
                stroke.length = std::min(stroke.length, end - stroke.start);
                stroke.velocity *= chord.velocity;
                score.notes.push_back(std::move(stroke));
            }
        }
    }
    return score;
}

} // namespace qv::bake
