find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(Boost REQUIRED CONFIG)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET
  sdl2 glesv2 openal freetype2 harfbuzz fribidi libunibreak box2d stb)
pkg_check_modules(ServiceLibraries REQUIRED IMPORTED_TARGET libcurl libsecret-1 libsodium)
# For the window test, which reads back what the display shows.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
