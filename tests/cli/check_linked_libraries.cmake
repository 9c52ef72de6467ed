# Fails when the program loads any Qt library, or any library of the
# desktop's windowing: the command stands on the standard library alone, and
# runs on a machine without a display or Qt.
#   cmake -DPROGRAM=path/to/vemlo-calc -P check_linked_libraries.cmake
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "ldd cannot read ${PROGRAM}")
endif()
if(NOT libraries MATCHES "libc\\.so")
    message(FATAL_ERROR "vemlo-calc does not load the C library: is this the program?\n${libraries}")
endif()
string(REGEX MATCHALL "lib(Qt[0-9A-Za-z]*|X11|xcb|GL|EGL|wayland-client|fontconfig|freetype)[^ ]*\\.so"
       found "${libraries}")
list(REMOVE_DUPLICATES found)
if(found)
    message(FATAL_ERROR "vemlo-calc loads Qt or a windowing library: ${found}")
endif()
