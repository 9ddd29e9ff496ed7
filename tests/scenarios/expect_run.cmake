# Runs ${FARM} ${ARGS} in ${WORKDIR}; fails unless it exits with ${STATUS} and its output
# (stdout and stderr together) contains ${REGEX}.
set(args ${ARGS}) # a CMake list: one item per argument
execute_process(COMMAND ${FARM} ${args} WORKING_DIRECTORY ${WORKDIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT result STREQUAL "${STATUS}")
    message(FATAL_ERROR "exit status ${result}, wanted ${STATUS}; output:\n${all}")
endif()
if(NOT REGEX STREQUAL "")
    string(FIND "${all}" "${REGEX}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "output lacks \"${REGEX}\":\n${all}")
    endif()
endif()
message(STATUS "exit ${result} as wanted")
