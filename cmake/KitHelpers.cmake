# Small helpers shared by the subsystems' CMake files.

# kit_test(NAME SOURCES... LIBS ...): one GoogleTest binary registered with CTest.
# Tests run from the build tree with the shipped data beside them and no display.
function(kit_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} kit_test_main GTest::gtest)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
        DISCOVERY_TIMEOUT 60)
endfunction()

# kit_program(NAME SOURCES... LIBS ...): a deliverable in build/bin with its lower-case symlink.
function(kit_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    string(TOLOWER ${name} lower)
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E create_symlink ${name} ${CMAKE_BINARY_DIR}/bin/${lower})
    install(TARGETS ${name} RUNTIME DESTINATION bin)
    install(CODE "execute_process(COMMAND ${CMAKE_COMMAND} -E create_symlink ${name} \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${lower})")
endfunction()

# kit_library(NAME DIRS dir... [QT] LIBS ...): a static library of every .cpp in the given
# directories (relative to the calling CMakeLists). Several people add files to one
# library at once, so the file list is taken from the directories, not kept by hand.
# An empty set of directories makes no target; callers test with if(TARGET ...).
function(kit_library name)
    cmake_parse_arguments(ARG "QT" "" "DIRS;LIBS" ${ARGN})
    set(sources)
    foreach(dir ${ARG_DIRS})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    set(libs)
    foreach(lib ${ARG_LIBS})
        if(TARGET ${lib} OR lib MATCHES "::")
            list(APPEND libs ${lib})
        endif()
    endforeach()
    target_link_libraries(${name} PUBLIC ${libs})
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
    endif()
endfunction()

# kit_glob_tests(NAME DIR LIBS ...): one test binary of every *_test.cpp in DIR.
function(kit_glob_tests name dir)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
    if(NOT sources)
        return()
    endif()
    set(libs)
    foreach(lib ${ARG_LIBS})
        if(TARGET ${lib} OR lib MATCHES "::")
            list(APPEND libs ${lib})
        endif()
    endforeach()
    kit_test(${name} SOURCES ${sources} LIBS ${libs})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# kit_tool(NAME CORE lib SHELL dir [TESTS dir TEST_NAME name]): a batch tool in two programs.
# NAME, from the .cpp files of SHELL, links CORE and no Qt, so a run without a window never
# loads the window system; NAME-windows, from SHELL/windows, adds the tools' windows
# (components/tool_windows) and is the program NAME hands its command line to when a window is
# due (platform/window_program.h). The window program's files but its main (windows_main.cpp)
# are tested with the *_test.cpp files of TESTS in the test binary TEST_NAME. A CTest case
# checks that NAME needs no Qt library.
function(kit_tool name)
    cmake_parse_arguments(ARG "" "CORE;SHELL;TESTS;TEST_NAME" "" ${ARGN})
    file(GLOB batch_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SHELL}/*.cpp)
    file(GLOB window_sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SHELL}/windows/*.cpp)
    if(NOT batch_sources OR NOT window_sources OR NOT TARGET ${ARG_CORE})
        return()
    endif()
    kit_program(${name} SOURCES ${batch_sources} LIBS ${ARG_CORE})
    # The C++ run-time linked in: a batch run then starts without the dynamic linker's work on
    # libstdc++'s symbols (a millisecond of every run). The sanitizers want it shared.
    if(NOT KIT_SANITIZE)
        target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
    add_test(NAME ${name}_needs_no_qt
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}>
                     -P ${CMAKE_SOURCE_DIR}/cmake/check_no_qt.cmake)

    add_executable(${name}-windows ${window_sources})
    target_link_libraries(${name}-windows PRIVATE ${ARG_CORE} kit_components_qt)
    set_target_properties(${name}-windows PROPERTIES AUTOMOC ON)
    install(TARGETS ${name}-windows RUNTIME DESTINATION bin)
    add_dependencies(${name} ${name}-windows)

    if(ARG_TESTS)
        file(GLOB window_tests CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_TESTS}/*_test.cpp)
        list(FILTER window_sources EXCLUDE REGEX "windows_main\\.cpp$")
        if(window_tests)
            kit_test(${ARG_TEST_NAME} SOURCES ${window_tests} ${window_sources}
                     LIBS ${ARG_CORE} kit_components_qt kit_test_support_qt Qt6::Test)
            set_target_properties(${ARG_TEST_NAME} PROPERTIES AUTOMOC ON)
        endif()
    endif()
endfunction()

# kit_test_runs_programs(TARGET): the test binary runs the kit's programs with their shipped
# data, so it is built after them.
function(kit_test_runs_programs target)
    if(NOT TARGET ${target})
        return()
    endif()
    foreach(program Lumex32 Dravik32 kit_data)
        if(TARGET ${program})
            add_dependencies(${target} ${program})
        endif()
    endforeach()
endfunction()
