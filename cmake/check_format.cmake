# cmake -DSOURCE_DIR=path -DCLANG_FORMAT=program -P check_format.cmake: fails when a C++ source
# of the kit is not laid out as .clang-format says, naming the files that are not.

set(dirs platform components compiler assembler editor ide tests bench)
set(files)
foreach(dir ${dirs})
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/*.cpp
         ${SOURCE_DIR}/${dir}/*.h)
    list(APPEND files ${found})
endforeach()

# One run for all; only when it fails, one run per file to name them.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE all OUTPUT_QUIET ERROR_QUIET)
set(unformatted)
foreach(file ${files})
    if(all EQUAL 0)
        break()
    endif()
    execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${file}
                    WORKING_DIRECTORY ${SOURCE_DIR}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        list(APPEND unformatted ${file})
    endif()
endforeach()

list(LENGTH files checked)
if(unformatted)
    list(JOIN unformatted "\n  " names)
    message(FATAL_ERROR "Not laid out as .clang-format says (run clang-format -i on them):\n"
                        "  ${names}")
endif()
message(STATUS "${checked} sources laid out as .clang-format says")
