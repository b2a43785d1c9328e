# Runs the farm generator into a scratch folder and compares what it writes now with the
# committed scene and layout header: a table edited without running the generator again, or a
# hand edit of either file, fails here.
#   cmake -DPYTHON=... -DROOT=<source dir> -DOUT=<scratch dir> -P this file
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${PYTHON}" "${ROOT}/tools/make_farm_scene.py"
                        --scene "${OUT}/farm.json" --layout-header "${OUT}/farm_layout.h"
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the farm generator failed: ${err}")
endif()
set(failed "")
foreach(pair "assets/scenes/farm.json;farm.json" "game/common/farm_layout.h;farm_layout.h")
  list(GET pair 0 committed)
  list(GET pair 1 written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ROOT}/${committed}"
                          "${OUT}/${written}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND failed "${committed}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "differs from what tools/make_farm_scene.py writes now: ${failed}; "
                      "run the generator and commit what it writes")
endif()
