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
