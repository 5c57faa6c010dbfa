#pragma once

#include <string_view>
#include <vector>

namespace qv::bake {

// Times are beats; a key is a semitone number with A4 at 69.
struct Note {
    float start = 0, length = 0;
    // From the lowest; several make a chord.
    std::vector<int> keys;
    float velocity = 1;
};

struct Score {
    std::vector<Note> notes;
    float beats = 0;
};

// One word for each `step` beats: a note ("F#4"), a chord ("C4+E4+G4"), a drum hit ("x"), a rest (".") or
// a tie ("-"). A trailing '~' is soft, and '|' checks that a bar of four beats ends here. Throws Error.
Score readScore(std::string_view text, float step);

// Plays `chords` to a repeating rhythm of eighths, in which "x" is the whole chord and "1" its lowest note.
Score strum(const Score& chords, std::string_view rhythm);

} // namespace qv::bake
