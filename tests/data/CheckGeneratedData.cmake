# Runs data/generate into WORK and compares what it writes with the files
# committed in data/. Skips, saying why, when the reference data folder or
# python3 is not there; fails instead when the environment variable CI is set.
#
#   cmake -DPYTHON=... -DPROJECT=... -DREFERENCE=... -DWORK=... -P CheckGeneratedData.cmake

function(skip why)
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "${why}")
  endif()
  message("${why}; test skipped")
endfunction()

if(NOT IS_DIRECTORY "${REFERENCE}")
  skip("reference data folder ${REFERENCE} is not there")
  return()
endif()
if(NOT PYTHON)
  skip("python3 is not there to run data/generate")
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND "${PYTHON}" "${PROJECT}/data/generate" --reference "${REFERENCE}" --output "${WORK}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "data/generate failed (${status})")
endif()

foreach(file ZqStandardParticles.cat ZqIsotopeMagneticMoments.txt ZqEvtGenNames.txt)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${file}" "${PROJECT}/data/${file}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR
      "data/${file} is not what data/generate writes; run data/generate and commit its output")
  endif()
endforeach()
