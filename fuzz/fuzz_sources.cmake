# The sources of the fuzz targets, shared by fuzz/CMakeLists.txt and the replay test.
file(GLOB tessarin_fuzz_programs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzzer.cpp)
file(GLOB tessarin_fuzz_inputs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/inputs/*_input.cpp)
file(GLOB tessarin_fuzz_seed_writers CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/seeds/*_seeds.cpp)
list(FILTER tessarin_fuzz_seed_writers EXCLUDE REGEX "/make_seeds\\.cpp$")
list(APPEND tessarin_fuzz_seed_writers ${CMAKE_CURRENT_LIST_DIR}/seeds/seed_registry.cpp)
# The command-line tool's pure pieces (JSON import) and the virtual keyboard's parts (state
# file) beside the core.
set(tessarin_fuzz_libraries tessarin_core tessarin_cli_lib tessarin_kbdsim_parts)
