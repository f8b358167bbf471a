
            ; Compiled by Brovan PASCAL Compiler Vers 2.7
            ;
            ;
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Source File : counter.pas
            ; Compiled    : 21.12.26  17:19:07
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++

            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Constants and Variables definition
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++

            DEVICE 16C84
            $$_PROCCLK 4000000

            ; ============ Internal used memory ============

FALSE       EQU         000h        ; const
TRUE        EQU         0FFh        ; const
NIL         EQU         000h        ; const
_SAVEW      EQU         02Fh        ; var byte
_SAVES      EQU         02Eh        ; var byte
_ACCAHI     EQU         02Dh        ; var byte
_ACCALO     EQU         02Ch        ; var byte
_ACCBHI     EQU         02Bh        ; var byte
_ACCBLO     EQU         02Ah        ; var byte
_ACCCHI     EQU         029h        ; var byte
_ACCCLO     EQU         028h        ; var byte
_ACCDHI     EQU         027h        ; var byte
_ACCDLO     EQU         026h        ; var byte
_STACK      EQU         000h        ; const
_STKPTR     EQU         004h        ; const
FLAGS       EQU         025h        ; var byte
INTFLAG     EQU         007h        ; const
_CARRY      EQU         006h        ; const
_SIGN       EQU         005h        ; const
_WAITLCD    EQU         004h        ; const
_POINT      EQU         003h        ; const
_NEGATIVE   EQU         002h        ; const
_TICKVAR1   EQU         024h        ; var byte
TMR0INT     EQU         001h        ; const
EEPROM      EQU         000h        ; var
_STKTOP     EQU         023h        ; const


            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Reset and Interrupt vectors
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++

            ORG       000h
$_RESET:
            btfsc     03h, 3
            goto      $_INIT
            nop
            goto      $_WAKE

            ORG       004h
$_INTSERV:
            movwf     _SaveW
            swapf     03h, w
            movwf     _SaveS
            bcf       Flags, INTFLAG
            goto      $$INT

$_INDCALL:
            MOVWF     0Ah
            MOVF      _ACCAHI, w
            MOVWF     02h


            ; System uses memory
            ; from top        = 02Fh
            ; downto StackTop = 023h
            ; StackEnd        = 01Dh
            ; StackSize       = 006h


            ; ============ user definitions ============

PORTB       EQU         006h        ; var byte
TRISB       EQU         086h        ; var byte
COUNT       EQU         00Ch        ; var byte

            ; ===== Current top of User Vars in Data is 00Ch =====


            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Procedures and Functions
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++



            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Program body
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++

            ; ===== Top of User Vars is 00Ch =====

$_Main:

            ; == load const 8 ==
            MOVLW     0F0h
            ; == store ==
            ; == reg is in bank 1 ==
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            MOVWF     TRISB
            ; == reg was in bank 1 ==
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            ; == load const 8 ==
            MOVLW     0
            ; == store ==
            MOVWF     COUNT
            ; == load const 8 ==
            MOVLW     15
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
$_L0000:
            ; == load var ==
            MOVF      COUNT, w
            ; == comp 8 ==
            SUBWF     _STACK, w
            ; == set ge ==
            MOVLW     0FFh
            BTFSC     03h, 0
            GOTO      $_L0002
            MOVLW     00
$_L0002:
            ; == branch long false ==
            IORLW     00
            BTFSC     03h, 2
            GOTO      $_L0001

            ; == load var ==
            MOVF      COUNT, w
            ; == store ==
            MOVWF     PORTB
            ; == load const16 ==
            MOVLW     25 SHR 8
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            MOVLW     25
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            CALL      MDELAY
            ; == load var ==
            MOVF      COUNT, w
            ; == comp 8 ==
            SUBWF     _STACK, w
            ; == set ne ==
            MOVLW     0FFh
            BTFSS     03h, 2
            GOTO      $_L0003
            MOVLW     00
$_L0003:
            ; == branch long false ==
            IORLW     00
            BTFSC     03h, 2
            GOTO      $_L0001

            ; == inc 8 ==
            INCF      COUNT
            ; == branch long ==
            GOTO      $_L0000

$_L0001:
            ; == pop none ==
            INCF      _STKPTR

$_MAINEX:
            goto      $_MAINEX


            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Initialisation and Library Routines
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++


            ; ============ Wake up from sleep ============
$_WAKE:
            btfsc     03h, 4
            goto      $_INIT
$_WAKEUP:

            ; ============ Initialisation ============
$_INIT:
            ; >> Stack Init <<
            ; FSR and INDF are used for Parameter stack
            ; a user program must not change this regs
            movlw     00Dh
            movwf     _STKPTR
            movlw     023h
            movwf     00Ch
$_L0004:
            CLRF      _STACK
            INCF      _STKPTR
            DECF      00Ch
            BTFSS     03h, 2
            GOTO      $_L0004
            CLRF      3

            bcf       0Bh, 7
            bcf       Flags, IntFlag
            CALL      _StructInit
            movlw     _STKTOP+1
            movwf     _STKPTR
            bcf       3, 5
            goto      $_Main


            ; ============ Interrupt Service ============
$$INT:
            bcf       Flags, TMR0INT
$_INTSYS:
$_INTEX:
            bsf       Flags, INTFLAG
            swapf     _SAVES, w
            movwf     03h
            swapf     _SAVEW
            swapf     _SAVEW, w
            retfie


            ; ============ Library ============

MDELAY:
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCALO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCAHI
            IORWF     _ACCALO, w
            BTFSC     03h, 2
            RETURN
            MOVF      _ACCALO, f
            BTFSS     03h, 2
            INCF      _ACCAHI
$MDELAY1:
            MOVLW     0FAh
            MOVWF     _ACCBLO
$MDELAY2:
            NOP
            decfsz    _ACCBLO
            goto      $MDelay2
            decfsz    _ACCALO
            goto      $MDelay1
            decfsz    _ACCAHI
            goto      $MDelay1
            RETURN

UDELAY:
            MOVF      _STACK
            BTFSC     03h, 2
            GOTO      $UDelayX
            decf      _STACK
            BTFSC     03h, 2
            GOTO      $UDelayX
$UDELAY1:
            MOVLW     002h
            MOVWF     _ACCAHI
$UDELAY2:
            decfsz    _ACCAHI
            goto      $UDelay2
            decfsz    _STACK
            goto      $UDelay1
$UDELAYX:
            ; == pop none ==
            INCF      _STKPTR
            RETURN

            ; ============ String tables ============
            ; ============ array tables ============
            ; ============ struct const ============
_StructInit:
            return

$_ENDPROG:
            ; ============ End of Program ============

            ; processors top of program memory : 03FFh
            ; used program memory              : 0000h..0076h

            ; ======== Imported Library Routines ======


            END

