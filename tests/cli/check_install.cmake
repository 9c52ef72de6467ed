# Installs the build into PREFIX and checks that vemlo-calc and its manual
# page, compressed without a time stamp, are where a package puts them.
#   cmake -DBUILD=build -DPREFIX=folder -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/vemlo-calc share/man/man1/vemlo-calc.1.gz)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "${file} is not installed")
    endif()
endforeach()
# gzip -n leaves the header's time stamp (bytes 5 to 8) zero.
file(READ ${PREFIX}/share/man/man1/vemlo-calc.1.gz header LIMIT 8 HEX)
if(NOT header MATCHES "^1f8b080000000000$")
    message(FATAL_ERROR "the manual page is not compressed with gzip -n: ${header}")
endif()
