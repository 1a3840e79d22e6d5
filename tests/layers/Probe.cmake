# Runs one probe of the fence: builds TARGET in the build tree BUILD, or configures the tree SOURCE into BUILD
# as its CASE and builds it. Without REFUSED the probe passes when that succeeds; with it, only when it fails
# and says REFUSED, a regular expression: a refusal that the build goes on from is none.
if(DEFINED SOURCE)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G Ninja -DCASE=${CASE}
                            -DCMAKE_CXX_COMPILER=${COMPILER} RESULT_VARIABLE result OUTPUT_VARIABLE output
                            ERROR_VARIABLE output)
    if(result EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} RESULT_VARIABLE result OUTPUT_VARIABLE output
                        ERROR_VARIABLE output)
    endif()
else()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET} RESULT_VARIABLE result
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
endif()
message("${output}")
string(REGEX REPLACE "[ \n]+" " " output "${output}") # as CMake breaks its messages
if(REFUSED STREQUAL "" AND NOT result EQUAL 0)
    message(FATAL_ERROR "The probe does not build, and it should.")
elseif(NOT REFUSED STREQUAL "" AND result EQUAL 0)
    message(FATAL_ERROR "The probe builds, and it should not.")
elseif(NOT REFUSED STREQUAL "" AND NOT output MATCHES "${REFUSED}")
    message(FATAL_ERROR "The probe fails, but without saying: ${REFUSED}")
endif()
