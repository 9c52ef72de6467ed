# The checks that lintian makes of a manual page: man renders it without a
# warning, and lexgrog finds its NAME line for whatis.
#   cmake -DPAGE=vemlo-calc.1 -P check_manual_page.cmake
execute_process(COMMAND man --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
                OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE failed)
if(failed OR warnings)
    message(FATAL_ERROR "man finds faults in ${PAGE}:\n${warnings}")
endif()
execute_process(COMMAND lexgrog ${PAGE} OUTPUT_VARIABLE whatis RESULT_VARIABLE failed)
if(failed OR NOT whatis MATCHES "vemlo-calc - ")
    message(FATAL_ERROR "lexgrog finds no description in ${PAGE}: ${whatis}")
endif()
