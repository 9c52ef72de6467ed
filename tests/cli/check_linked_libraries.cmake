# Fails when the program loads any Qt library, or any library of the
# desktop's windowing: the command links the standard C++ core alone and must
# run on a machine without a display.
#   cmake -DPROGRAM=path/to/vemlo-calc -P check_linked_libraries.cmake
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "ldd cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "lib(Qt6[A-Za-z]+|X11|xcb|GL|EGL|wayland-client|fontconfig|freetype)[^ ]*\\.so"
       found "${libraries}")
if(found)
    message(FATAL_ERROR "vemlo-calc loads more than the C++ runtime: ${found}")
endif()
if(NOT libraries MATCHES "libstdc\\+\\+\\.so")
    message(FATAL_ERROR "vemlo-calc does not load the C++ runtime: is this the program?\n${libraries}")
endif()
