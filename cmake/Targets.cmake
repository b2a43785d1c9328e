# Include paths per layer. Sources include from the repository root ("engine/core/log.h"); a
# layer's libraries see the root through a folder of links, build/layers/LAYER, that holds only
# the layers cmake/layers.txt lets it include, so an include that runs up a layer does not
# compile. Code outside the layers (tests, benchmarks, fuzz targets) sees the whole root.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt bb_layer_lines REGEX "^[a-z]+:")
set(BB_LAYERS "")
foreach(line ${bb_layer_lines})
  string(REGEX MATCH "^([a-z]+): *(.*)$" _ "${line}")
  set(layer ${CMAKE_MATCH_1})
  string(REPLACE " " ";" visible "${CMAKE_MATCH_2}")
  list(APPEND BB_LAYERS ${layer})
  set(view ${PROJECT_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${view})
  # Only links live here; file(REMOVE) takes away a link, never what it points to.
  file(GLOB old_links LIST_DIRECTORIES true ${view}/*)
  foreach(link ${old_links})
    file(REMOVE ${link})
  endforeach()
  foreach(seen ${visible})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${seen} ${view}/${seen} SYMBOLIC)
  endforeach()
endforeach()

# The layer of the folder being configured ("engine" for engine/physics), or "" outside them.
function(bb_current_layer out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX MATCH "^[^/]+" top "${rel}")
  if(top IN_LIST BB_LAYERS)
    set(${out} ${top} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# bb_layer_includes(TARGET SCOPE): the include path of the target's layer.
function(bb_layer_includes target scope)
  bb_current_layer(layer)
  if(layer)
    target_include_directories(${target} ${scope} ${PROJECT_BINARY_DIR}/layers/${layer})
  else()
    target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# Each layer library is listed with its layer, so bb_write_layer_links can write down which
# layer links which (tests/layers checks the list against cmake/layers.txt).
function(bb_record_layer target)
  bb_current_layer(layer)
  if(layer)
    set_property(TARGET ${target} PROPERTY BB_LAYER ${layer})
    set_property(GLOBAL APPEND PROPERTY BB_LAYER_LIBRARIES ${target})
  endif()
endfunction()

# bb_write_layer_links(FILE): one line "LIBRARY LAYER LINKED LINKED_LAYER" for every layer library
# that links another; called once every library is defined.
function(bb_write_layer_links file)
  get_property(libraries GLOBAL PROPERTY BB_LAYER_LIBRARIES)
  set(lines "")
  foreach(lib ${libraries})
    get_target_property(layer ${lib} BB_LAYER)
    get_target_property(links ${lib} LINK_LIBRARIES)
    foreach(dep ${links})
      if(TARGET ${dep})
        get_target_property(depLayer ${dep} BB_LAYER)
        if(depLayer)
          string(APPEND lines "${lib} ${layer} ${dep} ${depLayer}\n")
        endif()
      endif()
    endforeach()
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

# The warnings every target of our own code builds with.
function(bb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
endfunction()

# bb_library(NAME SOURCES ... LINKS ...): a static library bb_NAME of our own code, with its
# layer's include path.
function(bb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(bb_${name} STATIC ${ARG_SOURCES})
  bb_layer_includes(bb_${name} PUBLIC)
  bb_record_layer(bb_${name})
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
  # gtest_discover_tests flattens property lists, so each property here holds one value:
  # headless engines pick SDL's dummy video driver themselves.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT SDL_AUDIODRIVER=dummy)
endfunction()

# bb_bench(NAME SOURCES ... LINKS ...): a Google Benchmark executable (not run by ctest).
function(bb_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  bb_warnings(${name})
endfunction()
