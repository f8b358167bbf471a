# cmake -DPROGRAM=path -P check_no_qt.cmake: fails when the program needs a Qt library, directly
# or through another library (a batch program must start without loading the window system).
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${PROGRAM}
     RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
foreach(library ${resolved} ${unresolved})
    get_filename_component(library_name ${library} NAME)
    if(library_name MATCHES "^libQt")
        message(FATAL_ERROR "${PROGRAM} needs ${library_name}")
    endif()
endforeach()
message(STATUS "${PROGRAM} needs no Qt library")
