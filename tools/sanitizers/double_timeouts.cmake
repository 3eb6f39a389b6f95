# Run by CTest (script mode: no get_test_property) once every directory's tests are known: reads
# each time limit from the generated test files and sets it twice as long.
foreach(test_file IN LISTS test_files)
  if(NOT EXISTS "${test_file}")
    continue()
  endif()
  file(READ "${test_file}" text)
  # One list entry per line: the lists inside a line (environments) must not split it.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^set_tests_properties\\(\\[=\\[([^]]+)\\]=\\] PROPERTIES .* TIMEOUT \"([0-9]+)\"")
      math(EXPR doubled "${CMAKE_MATCH_2} * 2")
      set_tests_properties("${CMAKE_MATCH_1}" PROPERTIES TIMEOUT ${doubled})
    endif()
  endforeach()
endforeach()
