# bb_library(NAME SOURCES ... LINKS ...): a static library bb_NAME of our own code.
# Sources include from the repository root ("engine/core/log.h").
function(bb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
endfunction()

function(bb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(bb_${name} STATIC ${ARG_SOURCES})
  target_include_directories(bb_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(bb_${name} PUBLIC ${ARG_LINKS})
  target_compile_definitions(bb_${name} PUBLIC BB_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  bb_warnings(bb_${name})
endfunction()

# bb_test(NAME SOURCES ... LINKS ...): a GoogleTest executable registered with CTest.
function(bb_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE BB_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests")
  bb_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
                                  ENVIRONMENT_MODIFICATION "SDL_VIDEODRIVER=set:dummy"
                                  LABELS "${ARG_LABELS}")
endfunction()

# bb_bench(NAME SOURCES ... LINKS ...): a Google Benchmark executable (not run by ctest).
function(bb_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  bb_warnings(${name})
endfunction()
