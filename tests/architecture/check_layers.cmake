cmake_policy(SET CMP0007 NEW) # keep the empty field of a library that links nothing
# Checks the libraries' links against their layers: a library may link only
# the libraries listed before it in LAYERS (comma-separated, from the bottom
# up), every library of the build must have a layer, and every library's
# folder must be named in each of DOCUMENTS.
#   cmake -DLAYERS=calc,alloys,... -DLINKS=library_links.txt
#         -DDOCUMENTS=README.md,docs/architecture.md -P check_layers.cmake
string(REPLACE "," ";" layers "${LAYERS}")
string(REPLACE "," ";" documents "${DOCUMENTS}")
file(STRINGS ${LINKS} lines)

set(faults "")
foreach(line IN LISTS lines)
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 library)
    list(GET fields 1 folder)
    list(LENGTH fields count)
    set(linked "")
    if(count GREATER 2)
        list(GET fields 2 linked)
        string(REPLACE "," ";" linked "${linked}")
    endif()

    list(FIND layers ${library} rank)
    if(rank EQUAL -1)
        string(APPEND faults "  ${library} (${folder}/) has no layer in VEMLO_LIBRARY_LAYERS\n")
        continue()
    endif()
    foreach(dependency IN LISTS linked)
        list(FIND layers ${dependency} dependencyRank)
        if(dependencyRank GREATER_EQUAL rank)
            string(APPEND faults "  ${library} links ${dependency}, which stands above it\n")
        endif()
    endforeach()
    foreach(document IN LISTS documents)
        file(READ ${document} text)
        string(FIND "${text}" "`${folder}/`" at)
        if(at EQUAL -1)
            get_filename_component(name ${document} NAME)
            string(APPEND faults "  ${name} does not name the folder `${folder}/`\n")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "The libraries break the house rules:\n${faults}")
endif()
message(STATUS "Every library links only libraries below it, and both documents name it.")
