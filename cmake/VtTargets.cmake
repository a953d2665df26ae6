# One static library per subsystem folder, made of every source below it; a sub-folder with a
# CMakeLists.txt of its own is a library of its own and left out.
# A folder without sources yet is an interface target, so dependants can link it already.
function(vt_add_subsystem_library target)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    file(GLOB_RECURSE own_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(own_list ${own_lists})
        get_filename_component(own_folder ${own_list} DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${own_folder}/")
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_LINK})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_LINK})
    endif()
endfunction()

# One GoogleTest executable per subsystem, made of every test source in tests/<subsystem>/.
function(vt_add_test_suite subsystem)
    cmake_parse_arguments(ARG "" "" "LINK;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/${subsystem}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${subsystem}/*.h)
    # Subfolders that make a test program of their own.
    foreach(folder IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${subsystem}/${folder}/")
    endforeach()
    if(NOT sources)
        return()
    endif()
    set(target test_${subsystem})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE vt_test_support ${ARG_LINK})
    # Every test file sees the same printer of texts, so failures show QStrings as text.
    target_compile_options(${target} PRIVATE
        -include ${PROJECT_SOURCE_DIR}/tests/support/qstring_print.h)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# Lays a Release program out for its start. The functions named in the FUNCTIONS file go side by
# side at the front of its code; the file holds one function per line, the names of one address
# separated by blanks, and "#" starts a comment. The read-only data of the COLD_SOURCES (source
# file names, wildcards allowed: big tables a start never reads) goes behind the rest of its data.
# A start then touches a few hundred kilobytes of code and data instead of pages spread over all
# of them, and maps that much less of the program.
option(VT_START_LAYOUT "Lay the programs out for their start" ON)
function(vt_lay_out_for_start target)
    cmake_parse_arguments(ARG "" "FUNCTIONS" "COLD_SOURCES" ${ARGN})
    if(NOT VT_START_LAYOUT)
        return()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_FUNCTIONS})
    file(STRINGS ${ARG_FUNCTIONS} lines REGEX "^[^#]")
    set(functions "")
    foreach(line IN LISTS lines)
        string(REPLACE " " ";" names "${line}")
        foreach(name IN LISTS names)
            string(APPEND functions "    *(.text.${name} .text.startup.${name} .text.hot.${name})\n")
        endforeach()
    endforeach()
    set(data "")
    foreach(source IN LISTS ARG_COLD_SOURCES)
        string(APPEND data "    *:${source}.o(.rodata .rodata.*)\n")
    endforeach()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_start_layout.ld)
    file(WRITE ${script}.new
        "SECTIONS\n{\n  .text.first :\n  {\n${functions}  }\n}\nINSERT BEFORE .text;\n"
        "SECTIONS\n{\n  .rodata.cold :\n  {\n${data}  }\n}\nINSERT AFTER .rodata;\n")
    configure_file(${script}.new ${script} COPYONLY)
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:LINKER:-T,${script}>)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
