# Runs the program's regression runner on a copy of a folder of macro cases
# (their results are written beside them, so never into the sources) and
# fails when the program's exit status says a case did not pass.
#   -DPROGRAM=<tegvald> -DCASES=<folder> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/runtime)
file(COPY ${CASES}/ DESTINATION ${WORK}/cases)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TEGVALD_HOME=${WORK}/home XDG_RUNTIME_DIR=${WORK}/runtime QT_QPA_PLATFORM=offscreen
          ${PROGRAM} -test=${WORK}/cases -output=${WORK}/result.xml
  RESULT_VARIABLE status
  TIMEOUT 300)
if(EXISTS ${WORK}/result.xml)
  file(READ ${WORK}/result.xml result)
  message("${result}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the regression run over ${CASES} failed (status ${status})")
endif()
if(NOT EXISTS ${WORK}/result.xml)
  message(FATAL_ERROR "the regression run wrote no result file")
endif()
