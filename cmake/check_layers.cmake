# cmake -DSOURCE_DIR=path -P check_layers.cmake: fails when a source file includes a header
# against the layer order of the kit. Includes are written from the top of the tree
# ("compiler/emit/asm_writer.h"), so the path in the include line tells its layer.
#
# The compiler's layers, each including only those below it:
#
#   shell                 the programs Lumex32 and Lumex32-windows
#   front                 the run, reader, scanner and parsers
#   emit                  the emitters and the program frame (they write the library through rtl)
#   rtl                   the run-time library; from emit only the writer
#   emit's writer         asm_text, asm_writer, scratch_use
#   core                  the shared state of a compile
#   output                the files of a run, from plain values, and the message table
#
# The assembler includes nothing of the compiler, and the display-free directories (the
# libraries built without Qt) include no Qt header at all.

# Each rule: a name, the files it judges (a regex on the path below SOURCE_DIR), the includes
# it judges (a regex on the included path), and the includes of those that are allowed.
set(writer "compiler/emit/(asm_text|asm_writer|scratch_use)\\.")
file(GLOB families LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/components/*)
list(FILTER families EXCLUDE REGEX "^components/tests$")
set(display_free_dirs
    "platform"
    ${families}
    "compiler/(core|front|emit|rtl|output|shell|tests)"
    "assembler" "assembler/(shell|tests)"
    "editor/(model|tests)"
    "ide/(tools|utility|projects|app|shared)"
    "tests/(support|e2e|fuzz|main)")
list(JOIN display_free_dirs "|" display_free)

set(rules
    "core includes of the compiler only itself and output"
    "^compiler/core/" "^compiler/" "^compiler/(core|output)/"
    "output includes nothing else of the compiler"
    "^compiler/output/" "^compiler/" "^compiler/output/"
    "the writer includes only the writer and output"
    "^${writer}" "^compiler/" "^(${writer}h$|compiler/output/)"
    "rtl includes from emit only the writer"
    "^compiler/rtl/" "^compiler/" "^(compiler/(core|rtl)/|${writer}h$)"
    "emit never includes front"
    "^compiler/emit/" "^compiler/" "^compiler/(core|output|rtl|emit)/"
    "front includes core, emit, output and itself"
    "^compiler/front/" "^compiler/" "^compiler/(core|output|emit|front)/"
    "the assembler includes nothing of the compiler"
    "^assembler/" "^compiler/" "^$"
    "display-free directories include no Qt header"
    "^(${display_free})/[^/]+$" "^Q" "^$")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
     ${SOURCE_DIR}/components/*.h ${SOURCE_DIR}/components/*.cpp
     ${SOURCE_DIR}/compiler/*.h ${SOURCE_DIR}/compiler/*.cpp
     ${SOURCE_DIR}/assembler/*.h ${SOURCE_DIR}/assembler/*.cpp
     ${SOURCE_DIR}/editor/*.h ${SOURCE_DIR}/editor/*.cpp
     ${SOURCE_DIR}/ide/*.h ${SOURCE_DIR}/ide/*.cpp
     ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp)

set(failures 0)
foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    set(includes)
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" path
               "${line}")
        list(APPEND includes ${path})
    endforeach()
    set(rest ${rules})
    while(rest)
        list(POP_FRONT rest name files judged allowed)
        if(NOT source MATCHES "${files}")
            continue()
        endif()
        foreach(path ${includes})
            if(path MATCHES "${judged}" AND NOT path MATCHES "${allowed}")
                message(SEND_ERROR "${source} includes ${path}: ${name}")
                math(EXPR failures "${failures} + 1")
            endif()
        endforeach()
    endwhile()
endforeach()

list(LENGTH sources count)
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} includes against the layer order")
endif()
message(STATUS "${count} files follow the layer order")
