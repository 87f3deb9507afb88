# The layering check refuses each kind of wrong include and passes the tree
# as it is.  cmake -DROOT=<source> -DRULES=<rules> -DWORK=<scratch> -P layering_check.cmake
function(expect_refused name file text)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  get_filename_component(dir ${tree}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${dir} ${tree}/wizard ${tree}/pages/dcm ${tree}/pages/pll ${tree}/forms)
  file(WRITE ${tree}/${file} "#pragma once\n#include \"${text}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DRULES=${RULES} -P ${ROOT}/cmake/CheckLayers.cmake
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "${file} includes")
    message(FATAL_ERROR "${name}: the check let '${file}' include '${text}'\n${err}")
  endif()
endfunction()

expect_refused(host_on_plugin host/run/Bad.h "wizard/Tsy_DCMwiz.h")
expect_refused(host_on_form host/gui/Bad.h "ui_Tsy_JitterDlgUI.h")
expect_refused(generation_on_page generation/Bad.h "pages/dcm/Tsy_JitterDlg.h")
expect_refused(page_on_page pages/dcm/Bad.h "pages/pll/Tsy_DCMPLLGS.h")
expect_refused(app_on_plugin app/Bad.cpp "generation/Tsy_DesignGen.h")

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -DRULES=${RULES} -P ${ROOT}/cmake/CheckLayers.cmake
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the source tree itself breaks the layering:\n${err}")
endif()
