pkg_check_modules(BakeLibraries REQUIRED IMPORTED_TARGET librsvg-2.0 stb vorbisenc vorbis ogg)

set(font_folders /usr/share/fonts/opentype/mplus /usr/share/fonts/truetype/nanum
  /usr/share/fonts/truetype/ancient-scripts /usr/share/fonts/truetype/noto)
find_file(LATIN_FONT Mplus1-ExtraBold.otf PATHS ${font_folders} REQUIRED)
find_file(LATIN_HEAVY_FONT Mplus1-Black.otf PATHS ${font_folders} REQUIRED)
find_file(KOREAN_FONT NanumSquareRoundB.ttf PATHS ${font_folders} REQUIRED)
# For the names that players choose: other alphabets, Thai, Devanagari, Arabic, Hebrew, and last emoji and
# symbols.
find_file(WORLD_FONT NotoSans-Bold.ttf PATHS ${font_folders} REQUIRED)
find_file(THAI_FONT NotoSansThai-Bold.ttf PATHS ${font_folders} REQUIRED)
find_file(DEVANAGARI_FONT NotoSansDevanagari-Bold.ttf PATHS ${font_folders} REQUIRED)
find_file(ARABIC_FONT NotoSansArabic-Bold.ttf PATHS ${font_folders} REQUIRED)
find_file(HEBREW_FONT NotoSansHebrew-Bold.ttf PATHS ${font_folders} REQUIRED)
find_file(SYMBOLS_FONT Symbola_hint.ttf PATHS ${font_folders} REQUIRED)

# The bake compiles the few sources that it shares with the game itself, so that it is optimised and free of
# sanitizers in every preset, and so that no other change makes it start over.
file(GLOB_RECURSE bake_sources CONFIGURE_DEPENDS tools/bake/*.cpp)
add_executable(bake ${bake_sources}
  src/base/parse.cpp src/engine/assets/pixel_runs.cpp)
target_include_directories(bake PRIVATE src tools)
target_compile_options(bake PRIVATE -O2 -fno-sanitize=all)
target_link_options(bake PRIVATE -fno-sanitize=all)
target_link_libraries(bake PRIVATE PkgConfig::BakeLibraries pugixml::pugixml fmt::fmt Threads::Threads)

set(BAKED_ASSETS ${CMAKE_BINARY_DIR}/assets)

# Runs in every build: the bake finds out for itself what has changed.
add_custom_target(assets ALL
  COMMAND bake ${CMAKE_SOURCE_DIR}/assets ${BAKED_ASSETS} ${CMAKE_BINARY_DIR}/bake-cache
    font/latin=${LATIN_FONT} font/latin-heavy=${LATIN_HEAVY_FONT} font/korean=${KOREAN_FONT}
    font/world=${WORLD_FONT} font/thai=${THAI_FONT} font/devanagari=${DEVANAGARI_FONT}
    font/arabic=${ARABIC_FONT} font/hebrew=${HEBREW_FONT} font/symbols=${SYMBOLS_FONT}
  COMMENT "Baking assets"
  VERBATIM)
