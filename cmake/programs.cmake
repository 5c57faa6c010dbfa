enable_testing()
include(GoogleTest)

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS tests/*.cpp)
add_executable(unit_tests ${test_sources})
target_include_directories(unit_tests PRIVATE tests tools)
target_link_libraries(unit_tests PRIVATE ${ALL_LAYERS} GTest::gmock GTest::gtest_main)
add_dependencies(unit_tests assets)
gtest_discover_tests(unit_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
