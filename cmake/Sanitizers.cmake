# Reliability builds, for every target of the project:
#   -DBB_SANITIZE=address,undefined   sanitizers; any report ends the program with a failure
#   -DBB_FUZZ=ON                      libFuzzer coverage (clang only) and the fuzz targets
# The normal build sets neither.
set(BB_SANITIZE "" CACHE STRING "Sanitizers for every target, such as address,undefined")
option(BB_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(BB_SANITIZE)
  add_compile_options(-fsanitize=${BB_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${BB_SANITIZE})
endif()

if(BB_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BB_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Code that only matters when leaks are checked (see engine/render/gl_driver_pin.h).
if(BB_SANITIZE MATCHES "address")
  add_compile_definitions(BB_LEAK_CHECKED)
endif()
