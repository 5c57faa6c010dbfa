/*
 * Turns recipe and instrument XML into the structures that the synthesizer plays. RecipeReader
 * walks the root's children in document order: phrases are stored as expanded text, tracks look up
 * their instrument and build their score, and bare layers gather into one extra track. Attributes
 * stands guard over the elements: it notes each name asked for, so that rejectTheRest can refuse
 * the others after the last read. A problem ends in XmlFile::reject, which does not return, so no
 * half-read recipe gets out.
 */
#include "bake/sound/recipe.h"

#include "bake/xml_file.h"
#include "base/log.h"
#include "base/parse.h"

#include <algorithm>

namespace qv::bake {
namespace {

// The lower limit keeps glide, attack, decay and release above zero, while a layer's `at` may be
// 0.
constexpr float shortestTime = 0.0005f, longestTime = 10, audibleLimit = 20000;

// Reads one element's attributes, and notices those that nobody asked for.
class Attributes {
public:
    Attributes(const XmlFile& xml, pugi::xml_node node, std::string_view element) : xml_(xml), node_(node) {
        if (node.name() != element) xml.reject(node, fmt::format("<{}> was expected here", element));
    }

    // An absent attribute gives an empty text, which readTrack takes as having no rhythm.
    std::string_view text(const char* name) { return take(name).value(); }

    // One number, or two if `second` is given; then one number stands for both.
    bool read(const char* name, float min, float max, float& first, float* second = nullptr) {
        const pugi::xml_attribute attribute = take(name);
        // An absent attribute leaves the targets untouched, so the caller's defaults stand.
        if (!attribute) return false;
        // Two numbers are asked for as soon as there is more than one word, so "1 2 3" is refused
        // and not cut short.
        const auto values =
            xml_.numbers(node_, attribute, second && splitWords(attribute.value()).size() > 1 ? 2 : 1);
        if (std::ranges::min(values) < min || std::ranges::max(values) > max)
            xml_.reject(node_, fmt::format("{} must be from {} to {}", name, min, max));
        first = values.front();
        if (second) *second = values.back();
        return true;
    }

    // "880 220" gives from 880 and to 220, and "880" gives 880 for both. Pitch, ratio and the
    // filters share these limits, so a ratio of 0 is refused.
    std::optional<Sweep> sweep(const char* name) {
        Sweep sweep;
        return read(name, 0.01f, audibleLimit, sweep.from, &sweep.to) ? std::optional(sweep) : std::nullopt;
    }

    // Has to follow the last read, since an attribute not yet asked for counts as unknown.
    void rejectTheRest() const {
        for (pugi::xml_attribute attribute : node_.attributes())
            if (!taken_.contains(attribute.name()))
                xml_.reject(node_,
                            fmt::format("<{}> has no attribute \"{}\"", node_.name(), attribute.name()));
    }

private:
    // Notes the name even when the element lacks it. The set holds views, so a name must outlive
    // this object; the callers pass literals.
    pugi::xml_attribute take(const char* name) {
        taken_.insert(name);
        return node_.attribute(name);
    }

    const XmlFile& xml_;
    pugi::xml_node node_;
    std::set<std::string_view> taken_;
};

Layer readLayer(const XmlFile& xml, pugi::xml_node node) {
    static const std::map<std::string_view, Waveform> waves{{"sine", Waveform::Sine},
                                                            {"triangle", Waveform::Triangle},
                                                            {"saw", Waveform::Saw},
                                                            {"square", Waveform::Square},
                                                            {"noise", Waveform::Noise}};
    const auto wave = waves.find(node.name());
    // reject does not return, so `wave` can be used below without another check.
    if (wave == waves.end())
        xml.reject(node, "<sine>, <triangle>, <saw>, <square> or <noise> was expected here");

    Attributes attributes(xml, node, wave->first);
    Layer layer{wave->second, attributes.sweep("pitch"), attributes.sweep("ratio").value_or(Sweep{})};
    // Goes through a local, so that layer.glide is touched only if the attribute is there.
    if (float glide; attributes.read("glide", shortestTime, longestTime, glide)) layer.glide = glide;
    attributes.read("gain", 0, 100, layer.gain);
    attributes.read("at", 0, longestTime, layer.at);
    attributes.read("attack", shortestTime, longestTime, layer.attack);
    attributes.read("decay", shortestTime, longestTime, layer.decay);
    attributes.read("sustain", 0, 1, layer.sustain);
    attributes.read("release", shortestTime, longestTime, layer.release);
    // One number fills both fields here too: fm="2" sets ratio and depth to 2, while fm="2 5" sets
    // ratio 2 and depth 5.
    attributes.read("fm", 0, 100, layer.fmRatio, &layer.fmDepth);
    attributes.read("vibrato", 0, 100, layer.vibratoRate, &layer.vibratoSemitones);
    layer.lowpass = attributes.sweep("lowpass");
    layer.highpass = attributes.sweep("highpass");
    layer.bandpass = attributes.sweep("bandpass");
    attributes.read("resonance", 0.1f, 30, layer.resonance);
    attributes.rejectTheRest();
    return layer;
}

// phrases_ and reverb_ fill up while read() goes through the document, so one object serves for
// one call. The instruments are held by reference and must outlive it.
class RecipeReader {
public:
    RecipeReader(const Source& source, const Instruments& instruments)
        : xml_(source), instruments_(instruments) {}

    Recipe read() {
        const pugi::xml_node root = xml_.root();
        Recipe recipe{xml_.place(root), root.name() == std::string_view("music")};
        // A root that is not music has to be named sound, which this constructor checks.
        Attributes attributes(xml_, root, recipe.music ? "music" : "sound");
        attributes.read("tempo", 20, 2000, recipe.tempo);
        attributes.read("swing", 0, 0.25f, recipe.swing);
        attributes.read("peak", 0.01f, 1, recipe.peak);
        // Comes before the children, because each track starts from this reverb unless it sets its
        // own.
        attributes.read("reverb", 0, 1, reverb_);
        attributes.rejectTheRest();

        // Layers directly under the root make one instrument, struck once at beat 0 for one beat
        // with key 60.
        Track loose{.score = readScore("x", 1), .reverb = reverb_};
        for (pugi::xml_node node : root.children()) {
            const std::string_view name = node.name();
            if (name == "phrase")
                addPhrase(node);
            else if (name == "track")
                recipe.tracks.push_back(readTrack(node));
            else
                loose.instrument.push_back(readLayer(xml_, node));
        }
        if (!loose.instrument.empty()) recipe.tracks.push_back(std::move(loose));
        return recipe;
    }

private:
    void addPhrase(pugi::xml_node node) {
        Attributes attributes(xml_, node, "phrase");
        const std::string_view name = attributes.text("name");
        attributes.rejectTheRest();
        // expand runs before the name is stored, so a phrase can use only those above it and never
        // itself, which rules out endless replacement.
        if (!phrases_.emplace(name, expand(node)).second)
            xml_.reject(node, fmt::format("there already is a phrase \"{}\"", name));
    }

    // Replaces each "$name" with the phrase of that name.
    std::string expand(pugi::xml_node node) const {
        std::string text;
        for (pugi::xml_node piece : node.children()) {
            for (std::string_view word : splitWords(piece.value())) {
                if (word.starts_with('$')) {
                    const auto phrase = phrases_.find(word.substr(1));
                    if (phrase == phrases_.end())
                        xml_.reject(node, fmt::format("unknown phrase \"{}\"", word));
                    // The stored phrase is already expanded, so one replacement is enough.
                    word = phrase->second;
                }
                text.append(word).push_back(' ');
            }
        }
        return text;
    }

    Track readTrack(pugi::xml_node node) const {
        Attributes attributes(xml_, node, "track");
        const std::string_view name = attributes.text("instrument"), rhythm = attributes.text("rhythm");
        const auto instrument = instruments_.find(name);
        if (instrument == instruments_.end())
            xml_.reject(node, fmt::format("unknown instrument \"{}\"", name));

        Track track{.instrument = instrument->second, .reverb = reverb_};
        float step = 0.5f, at = 0;
        attributes.read("step", 0.01f, 16, step);
        attributes.read("at", 0, 1000, at);
        attributes.read("gain", 0, 100, track.gain);
        attributes.read("pan", -1, 1, track.pan);
        attributes.read("reverb", 0, 1, track.reverb);
        attributes.read("transpose", -48, 48, track.transpose);
        attributes.rejectTheRest();

        // Stays outside the try, because expand already puts the place into its message, which
        // would otherwise appear twice.
        const std::string text = expand(node);
        try {
            track.score = readScore(text, step);
            if (!rhythm.empty()) track.score = strum(track.score, rhythm);
        } catch (const Error& error) {
            // Errors from readScore and strum tell the beat or the word but not the file, so the
            // place is added here.
            xml_.reject(node, error.what());
        }
        // Shifted after the strum, so that the rhythm counts from the track's own beat 0. With
        // at="4", a score of 8 beats begins at 4 and ends at 12.
        for (Note& note : track.score.notes) note.start += at;
        track.score.beats += at;
        return track;
    }

    const XmlFile xml_;
    const Instruments& instruments_;
    std::map<std::string, std::string, std::less<>> phrases_;
    float reverb_ = 0;
};

} // namespace

Instruments readInstruments(const Source& source) {
    const XmlFile xml(source);
    Instruments instruments;
    for (pugi::xml_node node : xml.root().children()) {
        Attributes attributes(xml, node, "instrument");
        const auto [entry, fresh] = instruments.emplace(attributes.text("name"), Instrument());
        attributes.rejectTheRest();
        // A second element of the same name is refused, not merged into the first.
        if (!fresh) xml.reject(node, fmt::format("there already is an instrument \"{}\"", entry->first));
        for (pugi::xml_node layer : node.children()) entry->second.push_back(readLayer(xml, layer));
    }
    return instruments;
}

Recipe readRecipe(const Source& source, const Instruments& instruments) {
    return RecipeReader(source, instruments).read();
}

} // namespace qv::bake
