#pragma once

#include "engine/audio/pcm.h"

#include <string>

namespace qv::bake {

// Ogg Vorbis at a quality that no ear tells from the samples. The same samples give the same bytes. A loop is
// encoded with its start after its end, so that its last samples are as close as the rest.
std::string encodeOgg(const Pcm& pcm, bool loop);

} // namespace qv::bake
