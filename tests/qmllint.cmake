file(GLOB_RECURSE files ${ROOT}/app/*.qml)
# Unqualified access is reported but not fatal: the gallery and the select box hand components to
# other files to build, which rules out bound component behaviour there.
execute_process(COMMAND ${QMLLINT} --unqualified info --deferred-property-id info -I ${IMPORT} ${files}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qmllint found problems (exit ${rc})")
endif()
