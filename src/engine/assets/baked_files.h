#pragma once

#include <string>
#include <string_view>

// What the bake and the game agree on. Both indexes hold one record a line, with tabs between its fields.
namespace qv::Baked {

// address, file, source, labels (joined by ';')
inline constexpr std::string_view manifestFile = "manifest.txt";

// "page", file, group, width, height; then for each sprite on that page:
// "sprite", name, size, pivot, border, content min, content max, texel min, texel max, and where any is
// needed: the clear texels around the content, the hull's corners and hole ("-" for none), the opaque inset
inline constexpr std::string_view spriteIndexFile = "sprites.txt";

inline constexpr int maxPageSize = 2048;
// How far linear filtering of a half-size page reads around a point, in texels.
inline constexpr int filterReach = 3;
inline constexpr std::string_view whiteSprite = "white";
inline constexpr std::string_view whiteSpriteGroup = "ui";

// Inside engine/assets: a file of the mounted source. Throws Error when it is missing.
std::string readFile(std::string_view file);
// At most `size` bytes of it from `offset`, fewer at its end.
std::string readFilePart(std::string_view file, std::size_t offset, std::size_t size);
void loadSpriteIndex(std::string_view text);

} // namespace qv::Baked
