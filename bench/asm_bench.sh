#!/usr/bin/env bash
# Assembler benchmark (not a test): Dravik32 and gpasm assemble the same generated program of
# 8,000 code words, each several times in a row; the script prints both times and their ratio.
# Dravik32 should need at most half of gpasm's time.
#
#   bench/asm_bench.sh [path/to/Dravik32] [runs]
#
# The program uses only the syntax both assemblers read (labels, EQU, every kind of operand,
# forward and backward jumps), so the only difference between the two sources is the device
# line. gpasm runs as the kit's tests run it: -a inhx8m -r dec -i -w2.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
dravik="${1:-${DRAVIK32:-$here/../build/bin/Dravik32}}"
runs="${2:-10}"
words=8000

command -v gpasm >/dev/null || { echo "asm_bench: gpasm is not installed" >&2; exit 2; }
[ -x "$dravik" ] || { echo "asm_bench: no Dravik32 at $dravik (give its path)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dravik" "$work/gpasm"

# The body: 8,000 instructions, a label every 8, 16 register constants.
awk -v words="$words" 'BEGIN {
    srand(42)
    split("ADDWF ANDWF COMF DECF DECFSZ INCF INCFSZ IORWF MOVF RLF RRF SUBWF SWAPF XORWF", fop, " ")
    split("BCF BSF BTFSC BTFSS", bop, " ")
    split("ADDLW ANDLW IORLW MOVLW RETLW SUBLW XORLW", lop, " ")
    split("CLRW NOP CLRWDT RETFIE RETURN SLEEP", pop, " ")
    labels = int(words / 8)
    for (i = 0; i < 16; i++) printf "R%d          EQU %d\n", i, 32 + i * 3
    printf "K1          EQU 0ABH\n"
    for (i = 0; i < words; i++) {
        if (i % 8 == 0) printf "L%d:", i / 8
        kind = int(rand() * 6)
        reg = "R" int(rand() * 16)
        if (kind == 0) printf "            %s %s,%s\n", fop[1 + int(rand() * 14)], reg, (rand() < 0.5 ? "W" : "F")
        else if (kind == 1) printf "            %s %s,%d\n", bop[1 + int(rand() * 4)], reg, int(rand() * 8)
        else if (kind == 2) printf "            %s K1+%d\n", lop[1 + int(rand() * 7)], int(rand() * 50)
        else if (kind == 3) printf "            %s L%d\n", (rand() < 0.5 ? "GOTO" : "CALL"), int(rand() * labels)
        else if (kind == 4) printf "            %s\n", pop[1 + int(rand() * 6)]
        else printf "            MOVWF %s\n", reg
    }
    printf "            END\n"
}' > "$work/body.asm"

{ echo "            DEVICE 16C74"; cat "$work/body.asm"; } > "$work/dravik/prog.asm"
{ echo "            LIST P=16F877A"; cat "$work/body.asm"; } > "$work/gpasm/prog.asm"

now() { date +%s%N; }

time_runs() {   # directory, command...
    local dir="$1"; shift
    local start end
    start=$(now)
    for ((i = 0; i < runs; i++)); do
        (cd "$dir" && "$@" >/dev/null 2>&1) || { echo "asm_bench: $1 failed" >&2; exit 1; }
    done
    end=$(now)
    echo $(( (end - start) / runs / 1000 ))   # microseconds per run
}

# One run each first, so both start from a warm file cache; and a check that both succeed.
(cd "$work/dravik" && env -u DISPLAY -u WAYLAND_DISPLAY "$dravik" prog.asm -H -R >/dev/null 2>&1) \
    || { echo "asm_bench: Dravik32 reported errors:" >&2; cat "$work/dravik/prog.err" >&2; exit 1; }
(cd "$work/gpasm" && gpasm -a inhx8m -r dec -i -w2 prog.asm >/dev/null 2>&1) \
    || { echo "asm_bench: gpasm reported errors" >&2; exit 1; }

dravik_us=$(time_runs "$work/dravik" env -u DISPLAY -u WAYLAND_DISPLAY "$dravik" prog.asm -H -R)
gpasm_us=$(time_runs "$work/gpasm" gpasm -a inhx8m -r dec -i -w2 prog.asm)

awk -v d="$dravik_us" -v g="$gpasm_us" -v words="$words" -v runs="$runs" 'BEGIN {
    printf "program: %d code words, %d runs each\n", words, runs
    printf "Dravik32: %8.2f ms per run\n", d / 1000
    printf "gpasm:    %8.2f ms per run\n", g / 1000
    printf "ratio Dravik32 / gpasm: %.2f (goal: at most 0.50)\n", d / g
}'
