/*
 * Reads text with tags in angle brackets into characters that each carry their look. parseMarkup
 * and plainText both offer the front of the text to TagReader::take and treat it as ordinary text
 * when that declines. The reader keeps the current look and a list of open tags, from which a
 * closing tag finds what to restore. Names and sprites are views into the text, which must outlive
 * them.
 */
#include "engine/text/markup.h"

#include "base/utf8.h"
#include "engine/text/text_layout.h"

#include <bit>
#include <charconv>

namespace qv {
namespace {

bool takeSuffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    return true;
}

std::optional<float> parseAlpha(std::string_view text) {
    if (text.size() != 3 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    // Both digits must be read, so "#8g" is refused; "#80" gives 128 / 255, about 0.5.
    if (std::from_chars(text.data() + 1, text.data() + 3, value, 16).ptr != text.data() + 3)
        return std::nullopt;
    return static_cast<float>(value) / 255;
}

class TagReader {
public:
    explicit TagReader(float fontSize) : fontSize_(fontSize) {}

    const Look& look() const { return look_; }
    // The name in the tag just taken, when that was a sprite.
    std::string_view sprite() const { return sprite_; }

    // Takes a tag off the front of the text, if one is there.
    bool take(std::string_view& text) {
        // The text must not be empty. When the answer is false it is left untouched, so the caller
        // can take the bracket as a character.
        if (text.front() != '<') return false;
        // Another opening bracket before the closing one means that this one is plain text: in "a
        // < b <size=50%>" only the second starts a tag.
        const size_t end = text.find_first_of("<>", 1);
        if (end == text.npos || text[end] != '>') return false;
        const std::string_view tag = text.substr(1, end - 1);
        sprite_ = {};
        if (!(tag.starts_with('/') ? close(tag.substr(1)) : open(tag))) return false;
        text.remove_prefix(end + 1);
        return true;
    }

private:
    struct Opened {
        std::string_view name;
        Look before;
    };

    bool open(std::string_view tag) {
        const size_t equals = tag.find('=');
        // An opening tag needs a value, so something like "<b>" stays visible as text.
        if (equals == tag.npos) return false;
        const std::string_view name = tag.substr(0, equals);
        std::string_view value = trim(tag.substr(equals + 1));
        // Quotes come off only as a pair; the size test keeps a single quote from counting as
        // both.
        if (value.size() > 1 && value.starts_with('"') && takeSuffix(value, "\"")) value.remove_prefix(1);
        // A sprite stands alone: it is not put on the open list, and needs no closing tag.
        if (name == "sprite") return !(sprite_ = value).empty();

        const Look before = look_;
        // A bad value changes nothing in the look, and the tag is shown as text.
        if (!apply(name, value)) return false;
        opened_.push_back({name, before});
        return true;
    }

    bool apply(std::string_view name, std::string_view value) {
        const auto set = [](auto& target, const auto& parsed) {
            if (parsed) target = *parsed;
            return parsed.has_value();
        };
        if (name == "size") return set(look_.scale, scaleOf(value));
        if (name == "voffset") return set(look_.raise, ems(value));
        if (name == "alpha") return set(look_.alpha, parseAlpha(value));
        return name == "color" && set(look_.color, Color::parse(value));
    }

    // Restores only the property that the tag names, so tags may overlap: after
    // "<size=50%><color=red></size>" the size is back and the color stays. With no such tag open,
    // the property returns to its default.
    bool close(std::string_view name) {
        const auto opened = std::ranges::find(opened_.rbegin(), opened_.rend(), name, &Opened::name);
        const Look before = opened == opened_.rend() ? Look() : opened->before;
        if (name == "size")
            look_.scale = before.scale;
        else if (name == "voffset")
            look_.raise = before.raise;
        else if (name == "alpha")
            look_.alpha = before.alpha;
        else if (name == "color")
            look_.color = before.color;
        else
            return false;
        // A reverse iterator's base lies one element further on, so it is advanced first to erase
        // the tag that was found.
        if (opened != opened_.rend()) opened_.erase(std::next(opened).base());
        return true;
    }

    // "50%", "0.5em", or layout units, with or without "px".
    std::optional<float> ems(std::string_view value) const {
        takeSuffix(value, "px");
        // At a font size of 40, "20", "20px", "50%" and "0.5em" all come to 0.5.
        const float unitsPerEm = takeSuffix(value, "%") ? 100 : takeSuffix(value, "em") ? 1 : fontSize_;
        const auto number = parseFloat(value);
        return number ? std::optional(*number / unitsPerEm) : std::nullopt;
    }

    // A sign makes it a change of the text's size.
    std::optional<float> scaleOf(std::string_view value) const {
        const auto size = ems(value);
        if (!size) return std::nullopt;
        // "-25%" gives -0.25 + 1 = 0.75. Reductions beyond the whole size stop at 0.
        return std::max(0.f, *size + (value.starts_with('+') || value.starts_with('-') ? 1 : 0));
    }

    float fontSize_;
    Look look_;
    std::string_view sprite_;
    std::vector<Opened> opened_;
};

} // namespace

std::vector<MarkedChar> parseMarkup(std::string_view text, float fontSize, bool literal) {
    std::vector<MarkedChar> chars;
    // Enough for any text, since each entry uses up at least one byte.
    chars.reserve(text.size());
    TagReader tags(fontSize);
    while (!text.empty()) {
        if (literal || !tags.take(text))
            chars.push_back({takeCode(text), tags.look()});
        else if (!tags.sprite().empty())
            chars.push_back({MarkedChar::spriteCode, tags.look(), tags.sprite()});
    }
    return chars;
}

std::string plainText(std::string_view markup) {
    std::string text;
    // The font size affects only the look, which is dropped here, so any will do.
    TagReader tags(1);
    while (!markup.empty()) {
        if (tags.take(markup)) continue;
        // Going byte by byte does not harm UTF-8, where the bytes of longer characters cannot be
        // mistaken for a bracket.
        text += markup.front();
        markup.remove_prefix(1);
    }
    return text;
}

} // namespace qv
