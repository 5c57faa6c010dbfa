add_executable(quarvell src/app/main.cpp)
target_link_libraries(quarvell PRIVATE ${ALL_LAYERS} CLI11::CLI11)
if(QUARVELL_DEVELOPER)
  target_link_libraries(quarvell PRIVATE dev)
endif()

add_layer(player tools/playtest)
target_include_directories(player PUBLIC tools)
target_link_libraries(player PUBLIC app dev)

add_executable(playtest tools/playtest/main.cpp)
target_link_libraries(playtest PRIVATE ${DEV_LAYERS} player CLI11::CLI11)

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER test_sources EXCLUDE REGEX "/tests/window/")
add_executable(unit_tests ${test_sources})
target_include_directories(unit_tests PRIVATE tests)
target_link_libraries(unit_tests PRIVATE ${DEV_LAYERS} player GTest::gmock GTest::gtest_main)
set_source_files_properties(tests/game/tables/shipped_tables_test.cpp PROPERTIES
  COMPILE_DEFINITIONS QUARVELL_SOURCES="${CMAKE_SOURCE_DIR}/src")
# Compares the baked clips with what the bake's synthesiser makes of their recipes.
target_sources(unit_tests PRIVATE tools/bake/sound/layer.cpp tools/bake/sound/mix.cpp
  tools/bake/sound/recipe.cpp tools/bake/sound/score.cpp tools/bake/files.cpp tools/bake/xml_file.cpp)
target_link_libraries(unit_tests PRIVATE pugixml::pugixml)
set_source_files_properties(tests/tools/compressed_sound_test.cpp PROPERTIES
  COMPILE_DEFINITIONS QUARVELL_ASSETS="${CMAKE_SOURCE_DIR}/assets")

# Content that the game would refuse, or read wrongly, fails the build with its file and line.
add_executable(check_content tools/check_content/main.cpp)
target_link_libraries(check_content PRIVATE ${DEV_LAYERS})
add_custom_target(content ALL
  COMMAND check_content ${BAKED_ASSETS}
  COMMENT "Checking the tables, texts and layouts"
  VERBATIM)
add_dependencies(content assets)

foreach(program quarvell playtest unit_tests)
  add_dependencies(${program} assets content)
endforeach()

enable_testing()
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

file(GLOB play_scripts CONFIGURE_DEPENDS tests/play/*.play)
foreach(script ${play_scripts})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME play.${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/play/run $<TARGET_FILE:playtest> ${script})
endforeach()

if(NOT QUARVELL_DEVELOPER)
  add_test(NAME shipped.no_developer_tools
    COMMAND ${CMAKE_SOURCE_DIR}/tests/shipped/run $<TARGET_FILE:quarvell> ${BAKED_ASSETS})
endif()

add_executable(bare_window EXCLUDE_FROM_ALL bench/bare_window/main.cpp)
target_link_libraries(bare_window PRIVATE PkgConfig::EngineLibraries)
target_link_options(bare_window PRIVATE -Wl,--as-needed)

file(GLOB bench_sources CONFIGURE_DEPENDS bench/*.cpp)
add_executable(benchmarks EXCLUDE_FROM_ALL ${bench_sources})
target_link_libraries(benchmarks PRIVATE ${DEV_LAYERS} player PkgConfig::EngineLibraries benchmark::benchmark)
add_dependencies(benchmarks quarvell bare_window)

# Reads the adventure's map picture back from a real window; tests/window/run plays it.
add_executable(adventure_window tests/window/adventure_window.cpp)
target_link_libraries(adventure_window PRIVATE ${ALL_LAYERS} PkgConfig::EngineLibraries PkgConfig::X11)
add_dependencies(adventure_window assets content)
