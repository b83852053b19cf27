# The layer check run on small trees of its own making: an include of a
# higher layer fails the build whether the name stands in quotes or in angle
# brackets, and the includes a layer may make pass.
#   cmake -DCHECK_SCRIPT=<check_layers.cmake> -DWORK_DIR=<folder> -P layer_check_test.cmake
cmake_minimum_required(VERSION 3.25)

function(check_tree name include_line expected_failure)
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/app/job/job.h "#pragma once\n")
  file(WRITE ${tree}/metadata/core/core.h "#pragma once\n#include <vector>\n")
  file(WRITE ${tree}/platform/low.h "#pragma once\n${include_line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK_SCRIPT}
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(expected_failure STREQUAL "")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${name}: refused a tree that keeps its layers:\n${errors}")
    endif()
  elseif(result EQUAL 0 OR NOT errors MATCHES "${expected_failure}")
    message(FATAL_ERROR "${name}: expected a refusal matching '${expected_failure}', got ${result}:\n${errors}")
  endif()
endfunction()

set(refusal "platform/low.h includes app/job/job.h \\(platform may include only platform\\)")
check_tree(quoted "#include \"app/job/job.h\"" "${refusal}")
check_tree(angle_brackets "#include <app/job/job.h>" "${refusal}")
check_tree(system_header "#include <string>" "")
check_tree(own_layer "#include <platform/low.h>" "")
