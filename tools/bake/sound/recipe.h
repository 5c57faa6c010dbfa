#pragma once

#include "bake/files.h"
#include "bake/sound/layer.h"
#include "bake/sound/score.h"

#include <map>

namespace qv::bake {

struct Track {
    Instrument instrument;
    Score score;
    // `pan` runs from -1 (left) to 1; `reverb` is the share sent to the room.
    float gain = 1, pan = 0, reverb = 0;
    float transpose = 0;
};

struct Recipe {
    std::string place;
    // Music is a stereo loop as long as its longest track; anything else is mono and ends when it has faded.
    bool music = false;
    float tempo = 60;
    // How much of a beat every second eighth comes late.
    float swing = 0;
    // The mix is scaled so that its loudest sample has this level.
    float peak = 0.5f;
    std::vector<Track> tracks;
};

using Instruments = std::map<std::string, Instrument, std::less<>>;

Instruments readInstruments(const Source& source);
Recipe readRecipe(const Source& source, const Instruments& instruments);

} // namespace qv::bake
