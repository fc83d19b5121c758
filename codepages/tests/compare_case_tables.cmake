# cmake -DWINE=.. -DANSI_DUMP=.. -DNATIVE_DUMP=.. -DCODE_PAGE=.. -P compare_case_tables.cmake
# Runs the Win32 dump of the ANSI case table under Wine (in the locale of the
# test's environment) and the Linux dump for CODE_PAGE, and fails on any
# difference, listing it.
if(NOT EXISTS "${NATIVE_DUMP}")
  message(FATAL_ERROR "no native case-table dump at '${NATIVE_DUMP}': build the native preset first")
endif()

execute_process(COMMAND ${WINE} "${ANSI_DUMP}" OUTPUT_VARIABLE windows RESULT_VARIABLE windows_status TIMEOUT 60)
execute_process(COMMAND "${NATIVE_DUMP}" ${CODE_PAGE} OUTPUT_VARIABLE linux RESULT_VARIABLE linux_status TIMEOUT 60)
if(NOT windows_status EQUAL 0 OR NOT linux_status EQUAL 0)
  message(FATAL_ERROR "dump failed: Windows ${windows_status}, Linux ${linux_status}")
endif()
string(REPLACE "\r" "" windows "${windows}")

if(NOT windows STREQUAL linux)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/case-tables-${CODE_PAGE}")
  file(WRITE "${dir}/windows.txt" "${windows}")
  file(WRITE "${dir}/linux.txt" "${linux}")
  execute_process(COMMAND diff -u "${dir}/windows.txt" "${dir}/linux.txt" OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the Win32 and Linux case tables differ for code page ${CODE_PAGE}:\n${difference}")
endif()
string(REGEX MATCHALL "\n" lines "${linux}")
list(LENGTH lines count)
message(STATUS "code page ${CODE_PAGE}: ${count} lines agree")
