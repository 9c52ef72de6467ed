# Fails when the program loads a Qt library other than Qt Core, or any
# library of the desktop's windowing: the command must run on a machine
# without a display.
#   cmake -DPROGRAM=path/to/vemlo-calc -P check_linked_libraries.cmake
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "ldd cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "lib(Qt6[A-Za-z]+|X11|xcb|GL|EGL|wayland-client|fontconfig|freetype)[^ ]*\\.so"
       found "${libraries}")
list(FILTER found EXCLUDE REGEX "^libQt6Core\\.so")
if(found)
    message(FATAL_ERROR "vemlo-calc loads more than Qt Core: ${found}")
endif()
if(NOT libraries MATCHES "libQt6Core\\.so")
    message(FATAL_ERROR "vemlo-calc does not load Qt Core: is this the program?\n${libraries}")
endif()
