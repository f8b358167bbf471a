
            ; Compiled by Brovan PASCAL Compiler Vers 2.7
            ;
            ;
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Source File : frame.pas
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++

            DEVICE 16C74, WDT_OFF
            $$_PROCCLK 4000000
_STKPTR     EQU         004h        ; const
_STACK      EQU         000h        ; const
_ACCAHI     EQU         020h        ; var byte
_ACCALO     EQU         021h        ; var byte
Flags       EQU         022h        ; var byte
INTFLAG     EQU         0           ; const
_SaveW      EQU         023h        ; var byte
_SaveS      EQU         024h        ; var byte
_SAVPCL     EQU         025h        ; var byte
_STKTOP     EQU         07Fh        ; const
COUNTER     EQU         026h        ; var byte

            ORG       000h
$_RESET:
            goto      $_Reset1

            ORG       004h
$_INTSERV:
            movwf     _SaveW
            swapf     03h, w
            movwf     _SaveS
            bcf       Flags, INTFLAG
            movf      0Ah, w
            movwf     _SAVPCL
            XPAGE     $$INT
            goto      $$INT

$_RESET1:
            XPAGE     $_INIT
            btfsc     03h, 3
            goto      $_INIT
            nop
            XPAGE     $_WAKE
            goto      $_WAKE
            nop
$_INDCALL:
            MOVWF     0Ah
            MOVF      _ACCAHI, w
            MOVWF     02h

$_Main:
            ; == load const ==
            MOVLW     005h
            MOVWF     COUNTER
$G3_LOOP:
            ; == branch long false ==
            XPAGE     $_L0004
            IORLW     00
            BTFSC     03h, 2
            GOTO      $_L0004
            XPAGE     $
            DECFSZ    COUNTER, f
            GOTO      $G3_LOOP
$_L0004:
            MOVLW     $_INDCALL
            MOVWF     _ACCAHI
            MOVLW     $_INDCALL SHR 8
            MOVLW     0FFFFh SHR 8
            MOVLW     0FFFFh
            XPAGE     FARPROC
            CALL      FARPROC
            XPAGE     $
$_MAINEX:
            goto      $_MAINEX

$_WAKE:
            btfsc     03h, 4
            goto      $_INIT
$_WAKEUP:
$_INIT:
            movlw     021h
            movwf     _STKPTR
            movlw     05Eh
            movwf     020h
$_L0001:
            CLRF      _STACK
            INCF      _STKPTR
            DECF      020h
            BTFSS     03h, 2
            GOTO      $_L0001
            CLRF      3
            bcf       0Bh, 7
            movlw     _STKTOP+1
            movwf     _STKPTR
            bcf       3, 5
            XPAGE     $_Main
            goto      $_Main

$$INT:
            bcf       Flags, INTFLAG
$_INTEX:
            movf      _SAVPCL, w
            movwf     0Ah
            bsf       Flags, INTFLAG
            swapf     _SAVES, w
            movwf     03h
            swapf     _SAVEW
            swapf     _SAVEW, w
            retfie

            ORG       800h

FARPROC:
            MOVLW     001h
            RETURN
FARPROC_X:
            return
$_ENDPROG:
            ; ============ End of Program ============

            ; processors top of program memory : 0FFFh
            ; used program memory              : 0000h..0804h

            END

