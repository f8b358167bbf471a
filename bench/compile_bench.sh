#!/usr/bin/env bash
# Compiler benchmark (not a test): for the empty program, every program of examples/ and a
# generated program near the largest a 4K device (16C74) holds, times in one run
#   Lumex32   compiling the Pascal source        (Pascal source lines per second),
#   Dravik32  assembling Lumex32's .ASM          (assembly lines per second),
#   gpasm     assembling the same assembly text  (assembly lines per second),
# the last after the small notation changes the kit's tests make for gpasm (device line,
# XPAGE, SHR/SHL, "$" in names, indented labels). Each step runs several times; the figures
# are per run, started as a build script starts them (one process each, no display). The goals
# follow: Lumex32 on the empty program at most 1.5 times Dravik32's time on its assembly text,
# and Lumex32 + Dravik32 on the large program at most half of gpasm's time on the same text.
# Afterwards bench/asm_bench.sh compares the assemblers on its own program.
#
#   bench/compile_bench.sh [build directory] [runs]
#
# The work directory is made under $TMPDIR (else /tmp). On a disk file system every output a
# tool replaces is written out at once (ext4 does on a rename over a file and on a truncation),
# so there the figures include the disk; TMPDIR=/dev/shm measures the programs alone.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-${KIT_BUILD_DIR:-$here/../build}}" && pwd)"
runs="${2:-20}"
lumex="$build/bin/Lumex32"
dravik="$build/bin/Dravik32"
routines=76     # about 4,000 code words on a 16C74

[ -x "$lumex" ] || { echo "compile_bench: no Lumex32 at $lumex (give the build directory)" >&2; exit 2; }
[ -x "$dravik" ] || { echo "compile_bench: no Dravik32 at $dravik" >&2; exit 2; }
command -v gpasm >/dev/null || { echo "compile_bench: gpasm is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export KOVAR32_HOME="$work/home"
mkdir -p "$KOVAR32_HOME"

# The smallest program: a header and an empty main block.
mkdir -p "$work/src/empty"
printf 'PROGRAM Empty;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\nBEGIN\r\nEND Empty.\r\n' \
    > "$work/src/empty/empty.pas"

# The generated program: routines P1..Pn, each adding to a word and calling Q, and a main
# loop calling them all (the program the paging tests run, at its largest).
gen="$work/src/large"
mkdir -p "$gen"
awk -v n="$routines" 'BEGIN {
    printf "PROGRAM Large;\r\nDEVICE = 16C74;\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n"
    printf "VAR acc, hits: word;\r\n    j: byte;\r\nPROCEDURE Q(x: byte); FORWARD;\r\n"
    for (i = 1; i <= n; i++)
        printf "PROCEDURE P%d(x: byte);\r\nBEGIN\r\n  acc := acc + WORD(x) + %d;\r\n  Q(x);\r\nEND;\r\n", i, i
    printf "PROCEDURE Q(x: byte);\r\nBEGIN\r\n  hits := hits + WORD(x);\r\nEND;\r\n"
    printf "BEGIN\r\n  FOR j := 1 TO 3 DO\r\n"
    for (i = 1; i <= n; i++) printf "    P%d(j);\r\n", i
    printf "  ENDFOR;\r\nEND Large.\r\n"
}' > "$gen/large.pas"

# The kit's assembly notation in gpasm's (the rules of tests/support/gpasm_translation.h).
to_gpasm() {
    perl -ne '
        s/\r?\n$//;
        if (/^\s+DEVICE\s+(\w+)/i) { print "            LIST P=$1\n"; next; }
        if (/^\s+\$\$_PROCCLK/i) { print ";$_\n"; next; }
        s/^(\s+)XPAGE\s+(\S+)/$1DATA 0x118A + ((($2) >= 0x800) * 0x400)/i;
        s/(\S+)\s+SHR\s+(\w+)/(($1) >> ($2))/g;
        s/(\S+)\s+SHL\s+(\w+)/(($1) << ($2))/g;
        s/\$(?=[\$\w])/S__/g;
        s/(?<=\w)\$/S__/g;
        s/^\s+([A-Za-z_]\w*:)\s*$/$1/;
        print "$_\n";
    ' "$1"
}

now() { date +%s%N; }

time_runs() {   # directory, command... -> microseconds per run
    local dir="$1"; shift
    (
        cd "$dir" && unset DISPLAY WAYLAND_DISPLAY
        start=$(now)
        for ((i = 0; i < runs; i++)); do
            "$@" >/dev/null 2>&1 || exit 1
        done
        end=$(now)
        echo $(( (end - start) / runs / 1000 ))
    )
}

lines() { grep -c '' "$1"; }

printf "%-12s %7s %7s %6s | %10s %10s %10s  (lines per second, %d runs each)\n" \
    program pas asm words Lumex32 Dravik32 gpasm "$runs"

sources=("$work/src/empty/empty.pas" "$here"/../examples/*.pas "$gen/large.pas")
for src in "${sources[@]}"; do
    name="$(basename "$src" .pas)"
    dir="$work/run/$name"
    mkdir -p "$dir/gpasm"
    cp "$src" "$dir/prog.pas"
    if ! (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY "$lumex" prog.pas -R >/dev/null 2>&1); then
        echo "compile_bench: Lumex32 failed on $name:" >&2; cat "$dir/prog.err" >&2; continue
    fi
    if ! (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY "$dravik" prog -H -R >/dev/null 2>&1); then
        echo "compile_bench: Dravik32 failed on $name:" >&2; cat "$dir/prog.err" >&2; continue
    fi
    to_gpasm "$dir/prog.ASM" > "$dir/gpasm/prog.asm"
    gpasm_ok=1
    (cd "$dir/gpasm" && gpasm -a inhx8m -r dec -i -w2 prog.asm >/dev/null 2>&1) || gpasm_ok=0

    lumex_us=$(time_runs "$dir" "$lumex" prog.pas -R)
    dravik_us=$(time_runs "$dir" "$dravik" prog -H -R)
    gpasm_us=0
    [ "$gpasm_ok" = 1 ] && gpasm_us=$(time_runs "$dir/gpasm" gpasm -a inhx8m -r dec -i -w2 prog.asm)
    words=$(grep -o 'used program memory *: 0000h\.\.[0-9A-F]*h' "$dir/prog.ASM" \
            | sed 's/.*\.\.\([0-9A-F]*\)h/\1/')
    awk -v n="$name" -v p="$(lines "$dir/prog.pas")" -v a="$(lines "$dir/prog.ASM")" \
        -v w="$((16#${words:-0}))" -v l="$lumex_us" -v d="$dravik_us" -v g="$gpasm_us" 'BEGIN {
        gtext = g > 0 ? sprintf("%10.0f", a / (g / 1e6)) : "    failed"
        printf "%-12s %7d %7d %6d | %10.0f %10.0f %s\n", n, p, a, w, p / (l / 1e6), a / (d / 1e6), gtext
        printf "%-12s %7s %7s %6s | %8.2fms %8.2fms %8.2fms\n", "", "", "", "", l / 1e3, d / 1e3, g / 1e3
    }'
    case "$name" in
    empty) empty_lumex=$lumex_us empty_dravik=$dravik_us ;;
    large) large_chain=$((lumex_us + dravik_us)) large_gpasm=$gpasm_us ;;
    esac
done

echo
echo "Goals ($(nproc) cores, work directory on $(stat -f -c %T "$work")):"
awk -v l="${empty_lumex:-0}" -v d="${empty_dravik:-0}" -v c="${large_chain:-0}" -v g="${large_gpasm:-0}" 'BEGIN {
    if (d > 0) printf "empty program: Lumex32 %.2f ms / Dravik32 %.2f ms = %.2f (goal: at most 1.50)\n", l / 1e3, d / 1e3, l / d
    if (g > 0) printf "large program: Lumex32 + Dravik32 %.2f ms / gpasm %.2f ms = %.2f (goal: at most 0.50)\n", c / 1e3, g / 1e3, c / g
}'

echo
echo "Assemblers on bench/asm_bench.sh's program:"
"$here/asm_bench.sh" "$dravik" "$runs"
