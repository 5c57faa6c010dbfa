find_package(FlatBuffers REQUIRED CONFIG)

set(SAVE_SCHEMA_DIR ${PROJECT_SOURCE_DIR}/src/game/save/schema)
set(generated_dir ${CMAKE_BINARY_DIR}/generated/save_schema)

file(GLOB schemas CONFIGURE_DEPENDS ${SAVE_SCHEMA_DIR}/*.fbs)
list(TRANSFORM schemas REPLACE ".*/(.*)\\.fbs$" "${generated_dir}/\\1_generated.h" OUTPUT_VARIABLE headers)

add_custom_command(OUTPUT ${headers}
  COMMAND flatbuffers::flatc --cpp -o ${generated_dir} ${schemas}
  DEPENDS ${schemas}
  COMMENT "Generating the save tables")

target_sources(game PRIVATE ${headers})
target_include_directories(game PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(game PRIVATE flatbuffers::flatbuffers)

set_source_files_properties(tests/game/save/save_format_test.cpp PROPERTIES
  COMPILE_DEFINITIONS SAVE_SCHEMA_DIR="${SAVE_SCHEMA_DIR}")
