
            ; Compiled by Brovan PASCAL Compiler Vers 2.7
            ;
            ;
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Source File : prog.pas
            ; Compiled    : 21.12.26  16:34:46
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++

            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Constants and Variables definition
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++

            DEVICE 16C74
            $$_PROCCLK 4000000

            ; ============ Internal used memory ============

FALSE       EQU         000h        ; const
TRUE        EQU         0FFh        ; const
NIL         EQU         000h        ; const
_SAVEW      EQU         07Fh        ; var byte
_SAVES      EQU         07Eh        ; var byte
_SAVPCL     EQU         07Dh        ; var byte
_ACCAHI     EQU         07Ch        ; var byte
_ACCALO     EQU         07Bh        ; var byte
_ACCBHI     EQU         07Ah        ; var byte
_ACCBLO     EQU         079h        ; var byte
_ACCCHI     EQU         078h        ; var byte
_ACCCLO     EQU         077h        ; var byte
_ACCDHI     EQU         076h        ; var byte
_ACCDLO     EQU         075h        ; var byte
_I2CADR     EQU         074h        ; var byte
$_ACCAHI    EQU         073h        ; var byte
$_ACCALO    EQU         072h        ; var byte
$_ACCBHI    EQU         071h        ; var byte
$_ACCBLO    EQU         070h        ; var byte
$_ACCCHI    EQU         06Fh        ; var byte
$_ACCCLO    EQU         06Eh        ; var byte
$_ACCDHI    EQU         06Dh        ; var byte
$_ACCDLO    EQU         06Ch        ; var byte
$_FLAGS     EQU         06Bh        ; var byte
_STACK      EQU         000h        ; const
_STKPTR     EQU         004h        ; const
FLAGS       EQU         06Ah        ; var byte
INTFLAG     EQU         007h        ; const
_CARRY      EQU         006h        ; const
_SIGN       EQU         005h        ; const
_WAITLCD    EQU         004h        ; const
_POINT      EQU         003h        ; const
_NEGATIVE   EQU         002h        ; const
TIMER       EQU         069h        ; var byte
_TICKVAR1   EQU         068h        ; var byte
TIMFLAG     EQU         000h        ; const
TMR0INT     EQU         001h        ; const
_ADCCHAN1   EQU         067h        ; var byte
_ADCCHAN2   EQU         066h        ; var byte
_STKTOP     EQU         065h        ; const


            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Reset and Interrupt vectors
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++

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


            ; System uses memory
            ; from top        = 07Fh
            ; downto StackTop = 065h
            ; StackEnd        = 05Fh
            ; StackSize       = 006h


            ; ============ user definitions ============


            ; ===== Current top of User Vars in Data is 01Fh =====

            ; ===== IData currently not used =====


            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Procedures and Functions
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++



            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++
            ; Program body
            ; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++

            ; ===== Top of User Vars is 01Fh =====

$_Main:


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
            movlw     021h
            movwf     _STKPTR
            movlw     05Fh
            movwf     020h
$_L0000:
            CLRF      _STACK
            INCF      _STKPTR
            DECF      020h
            BTFSS     03h, 2
            GOTO      $_L0000
            movlw     0A0h
            movwf     _STKPTR
            movlw     060h
            movwf     020h
$_L0001:
            CLRF      _STACK
            INCF      _STKPTR
            DECF      020h
            BTFSS     03h, 2
            GOTO      $_L0001
            CLRF      3

            bcf       0Bh, 7
            bcf       Flags, IntFlag
            XPAGE     _StructInit
            CALL      _StructInit
            XPAGE     $
            movlw     _STKTOP+1
            movwf     _STKPTR
            ; >> LCD Init <<
            BCF       3, 5
            CLRF      006h
            BSF       3, 5
            MOVLW     080H
            MOVWF     006h
            BCF       3, 5
            MOVLW     03H
            MOVWF     006h
            MOVLW     0
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            MOVLW     16
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            XPAGE     MDELAY
            CALL      MDELAY
            XPAGE     $
            BSF       006h, 4
            NOP
            NOP
            NOP
            BCF       006h, 4
            MOVLW     0
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            MOVLW     5
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            XPAGE     MDELAY
            CALL      MDELAY
            XPAGE     $
            BSF       006h, 4
            NOP
            NOP
            NOP
            BCF       006h, 4
            MOVLW     0
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            MOVLW     1
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            XPAGE     MDELAY
            CALL      MDELAY
            XPAGE     $
            BSF       006h, 4
            NOP
            NOP
            NOP
            BCF       006h, 4
            MOVLW     02H
            MOVWF     006h
            MOVLW     0
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            MOVLW     1
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            XPAGE     MDELAY
            CALL      MDELAY
            XPAGE     $
            BSF       006h, 4
            NOP
            NOP
            NOP
            BCF       006h, 4
            MOVLW     0
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            MOVLW     1
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            XPAGE     MDELAY
            CALL      MDELAY
            XPAGE     $
            BSF       006h, 4
            NOP
            NOP
            NOP
            BCF       006h, 4
            MOVLW     8
            MOVWF     006h
            MOVLW     0
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            MOVLW     1
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            XPAGE     MDELAY
            CALL      MDELAY
            XPAGE     $
            BSF       006h, 4
            NOP
            NOP
            NOP
            BCF       006h, 4
            MOVLW     0Ch
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            XPAGE     LCDCTRL
            CALL      LCDCTRL
            XPAGE     $
            MOVLW     1
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            XPAGE     LCDCTRL
            CALL      LCDCTRL
            XPAGE     $

            ; >> I2CPORT Init <<
            BSF       3, 5
            BSF       007h, 003h
            BSF       007h, 004h
            BCF       3, 5
            MOVF      007h, w
            MOVWF     _ACCAHI
            BCF       _ACCAHI, 003h
            BCF       _ACCAHI, 004h
            MOVF      _ACCAHI, w
            MOVWF     007h
            ; >> ADC Init <<
            CLRF      _ADCCHAN1
            CLRF      _ADCCHAN2
            bsf       3, 5
            MOVLW     4
            MOVWF     09Fh
            bcf       3, 5
            MOVLW     0C1h
            MOVWF     01Fh

            ; >> Baudrate 9600baud <<
            bcf       3, 5
            movlw     90h
            movwf     18h
            bsf       3, 5
            movlw     25
            movwf     99h
            movlw     24h
            movwf     98h
            bcf       3, 5

            ; >> SysTick 10msec <<
            movlw     064h
            bcf       3, 5
            movwf     01h
            movlw     0C5h
            bsf       3, 5
            movwf     081h
            bcf       3, 5
            clrf      Flags
            clrf      TIMER
            bsf       0Bh, 5

            bcf       3, 5
            XPAGE     $_Main
            goto      $_Main


            ; ============ Interrupt Service ============
$$INT:
            movf      _ACCAHI, w
            movwf     $_ACCAHI
            movf      _ACCALO, w
            movwf     $_ACCALO
            movf      _ACCBHI, w
            movwf     $_ACCBHI
            movf      _ACCBLO, w
            movwf     $_ACCBLO
            movf      _ACCCHI, w
            movwf     $_ACCCHI
            movf      _ACCCLO, w
            movwf     $_ACCCLO
            movf      _ACCDHI, w
            movwf     $_ACCDHI
            movf      _ACCDLO, w
            movwf     $_ACCDLO
            movf      Flags, w
            movwf     $_Flags
            bcf       Flags, TMR0INT
            btfss     0Bh, 2
            goto      $_INTSYS
            ;
            bcf       0Bh, 2
            movlw     064h
            bcf       3, 5
            movwf     01h
            bsf       $_Flags, TimFlag
            bsf       Flags, TimFlag
            bsf       Flags, TMR0INT
            movf      TIMER, w
            btfss     03h, 2
            decf      TIMER
            ;
            ;
            bcf       3, 5
            movf      01Fh, w
            ; == push 8 ==
            DECF      _STKPTR
            MOVWF     _STACK
            rrf       _STACK
            rrf       _STACK
            rrf       _STACK
            movlw     07h
            andwf     _STACK
            btfss     03h, 2
            goto      $_L0002
            movlw     002h
            movwf     _STACK
$_L0002:
            movlw     _ADCCHAN1+2
            subwf     _STACK
            comf      _STACK
            movf      _STKPTR, w
            movwf     _TICKVAR1
            movf      _STACK, w
            movwf     _STKPTR
            movf      01Eh, w
            movwf     _STACK
            bsf       01Fh, 2
            movf      _TICKVAR1, w
            movwf     _STKPTR
            movf      01Fh, w
            addlw     04h
            andlw     08h
            movwf     _STACK
$_L0003:
            nop
            nop
            nop
            nop
            movf      01Fh, w
            andlw     0C7h
            iorwf     _STACK, w
            movwf     01Fh
            INCF      _STKPTR
            ;
            ;
$_INTSYS:
$_INTEX:
            movf      $_ACCAHI, w
            movwf     _ACCAHI
            movf      $_ACCALO, w
            movwf     _ACCALO
            movf      $_ACCBHI, w
            movwf     _ACCBHI
            movf      $_ACCBLO, w
            movwf     _ACCBLO
            movf      $_ACCCHI, w
            movwf     _ACCCHI
            movf      $_ACCCLO, w
            movwf     _ACCCLO
            movf      $_ACCDHI, w
            movwf     _ACCDHI
            movf      $_ACCDLO, w
            movwf     _ACCDLO
            movf      $_Flags, w
            movwf     Flags
            movf      _SAVPCL, w
            movwf     0Ah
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

_BLOCKFILL8:
            bcf       0Bh, 7
            MOVF      _STKPTR, w
            MOVWF     _ACCAHI
            MOVF      _ACCBHI, w
            MOVWF     _STKPTR
            MOVF      _ACCBLO, f
            BTFSC     03h, 2
            GOTO      $_L0005
$_L0004:
            MOVF      _ACCCHI, w
            MOVWF     _STACK
            INCF      _STKPTR
            decfsz    _ACCBLO
            goto      $_L0004
$_L0005:
            MOVF      _ACCAHI, w
            MOVWF     _STKPTR
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            RETURN

_BLOCKCOPY8:
            MOVWF     _ACCCHI
            bcf       0Bh, 7
            MOVF      _STKPTR, w
            MOVWF     _ACCAHI
            MOVF      _ACCCHI, f
            BTFSC     03h, 2
            GOTO      $_L0007
$_L0006:
            MOVF      _ACCBLO, w
            MOVWF     _STKPTR
            MOVF      _STACK, w
            MOVWF     _ACCALO
            MOVF      _ACCBHI, w
            MOVWF     _STKPTR
            MOVF      _ACCALO, w
            MOVWF     _STACK
            INCF      _ACCBLO
            INCF      _ACCBHI
            decfsz    _ACCCHI
            goto      $_L0006
$_L0007:
            MOVF      _ACCAHI, w
            MOVWF     _STKPTR
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            RETURN

_HexToStr8:
            ; == convert byte to hex-string ==
            bcf       0Bh, 7
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCALO
            MOVF      _STACK, w
            MOVWF     _ACCBHI
            MOVF      _STKPTR, w
            MOVWF     _ACCAHI
            SWAPF     _ACCALO, w
            ANDLW     0Fh
            MOVWF     _ACCBLO
            SUBLW     09h
            MOVLW     30h
            BTFSS     03h, 0
            MOVLW     37h
            ADDWF     _ACCBLO
            MOVF      _ACCBHI, w
            SUBWF     _ACCDLO, w
            BTFSS     03h, 0
            GOTO      $_L0008
            MOVF      _ACCBHI, w
            MOVWF     _STKPTR
            MOVF      _ACCBLO, w
            MOVWF     _STACK
            INCF      _ACCBHI
$_L0008:
            MOVF      _ACCALO, w
            ANDLW     0Fh
            MOVWF     _ACCBLO
            SUBLW     09h
            MOVLW     30h
            BTFSS     03h, 0
            MOVLW     37h
            ADDWF     _ACCBLO
            MOVF      _ACCBHI, w
            SUBWF     _ACCDLO, w
            BTFSS     03h, 0
            GOTO      $_L0009
            MOVF      _ACCBHI, w
            MOVWF     _STKPTR
            MOVF      _ACCBLO, w
            MOVWF     _STACK
            INCF      _ACCBHI
$_L0009:
            MOVF      _ACCAHI, w
            MOVWF     _STKPTR
            MOVF      _ACCBHI, w
            MOVWF     _STACK
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            RETURN

_ROR8:
            ANDLW     07h
            MOVWF     _ACCAHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCALO
            MOVF      _ACCAHI, f
            BTFSC     03h, 2
            GOTO      $_L0011
$_L0010:
            RRF       _ACCALO
            BCF       _ACCALO, 7
            BTFSC     03h, 0
            BSF       _ACCALO, 7
            decfsz    _ACCAHI
            goto      $_L0010
$_L0011:
            MOVF      _ACCALO, w
            RETURN

_ROL8:
            ANDLW     07h
            MOVWF     _ACCAHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCALO
            MOVF      _ACCAHI, f
            BTFSC     03h, 2
            GOTO      $_L0013
$_L0012:
            RLF       _ACCALO
            BCF       _ACCALO, 0
            BTFSC     03h, 0
            BSF       _ACCALO, 0
            decfsz    _ACCAHI
            goto      $_L0012
$_L0013:
            MOVF      _ACCALO, w
            RETURN

_SHL8:
            ANDLW     0Fh
            MOVWF     _ACCAHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCALO
            MOVF      _ACCAHI, f
            BTFSC     03h, 2
            GOTO      $_L0015
$_L0014:
            RLF       _ACCALO
            BCF       _ACCALO, 0
            decfsz    _ACCAHI
            goto      $_L0014
$_L0015:
            MOVF      _ACCALO, w
            RETURN

_SHR8:
            ANDLW     0Fh
            MOVWF     _ACCAHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCALO
            MOVF      _ACCAHI, f
            BTFSC     03h, 2
            GOTO      $_L0017
$_L0016:
            RRF       _ACCALO
            BCF       _ACCALO, 7
            decfsz    _ACCAHI
            goto      $_L0016
$_L0017:
            MOVF      _ACCALO, w
            RETURN

_MUL8:
            MOVWF     _ACCAHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCALO
            CLRF      _ACCDLO
            CLRF      _ACCBHI
            MOVLW     008h
            MOVWF     _ACCBLO
$_L0018:
            MOVF      _ACCALO, w
            RRF       _ACCAHI
            BTFSC     03h, 0
            ADDWF     _ACCDLO
            RRF       _ACCDLO
            RRF       _ACCBHI
            decfsz    _ACCBLO
            goto      $_L0018
            MOVF      _ACCBHI, w
            RETURN

_DIV8:
            MOVWF     _ACCBLO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCALO
            CLRF      _ACCAHI
            MOVLW     008h
            MOVWF     _ACCBHI
$_L0019:
            BCF       03h, 0
            RLF       _ACCALO
            RLF       _ACCAHI
            BTFSC     03h, 0
            GOTO      $_L0020
            MOVF      _ACCBLO, w
            SUBWF     _ACCAHI, w
            BTFSS     03h, 0
            GOTO      $_L0021
$_L0020:
            MOVF      _ACCBLO, w
            SUBWF     _ACCAHI
            BSF       _ACCALO, 0
$_L0021:
            decfsz    _ACCBHI
            goto      $_L0019
            MOVF      _ACCALO, w
            RETURN

_AND16:
            MOVWF     _ACCALO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCAHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCBLO
            MOVF      _ACCAHI, w
            ANDWF     _STACK
            MOVF      _ACCBLO, w
            ANDWF     _ACCALO, w
            RETURN

_OR16:
            MOVWF     _ACCALO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCAHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCBLO
            MOVF      _ACCAHI, w
            IORWF     _STACK
            MOVF      _ACCBLO, w
            IORWF     _ACCALO, w
            RETURN

_XOR16:
            MOVWF     _ACCALO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCAHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCBLO
            MOVF      _ACCAHI, w
            XORWF     _STACK
            MOVF      _ACCBLO, w
            XORWF     _ACCALO, w
            RETURN

_ADD16:
            MOVWF     _ACCAHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCALO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCBHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCBLO
            MOVF      _ACCBHI, w
            ADDWF     _ACCAHI
            BTFSC     03h, 0
            INCF      _ACCALO
            MOVF      _ACCBLO, w
            ADDWF     _ACCALO, w
            DECF      _STKPTR
            MOVWF     _STACK
            MOVF      _ACCAHI, w
            RETURN

_NEG16:
            MOVWF     _ACCALO
            COMF      _ACCALO
            INCF      _ACCALO
            BTFSC     03h, 2
            DECF      _STACK
            COMF      _STACK
            MOVF      _ACCALO, w
            RETURN

_COMP16:
            MOVWF     _ACCALO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCAHI
            MOVF      _ACCALO, w
            SUBWF     _ACCBHI, w
            MOVF      _ACCAHI, w
            BTFSS     03h, 0
            INCF      _ACCAHI, w
            SUBWF     _ACCBLO, w
            XORWF     _ACCBLO, w
            MOVWF     _ACCCLO
            MOVF      _ACCAHI, w
            BTFSC     _ACCCLO, 7
            MOVF      _ACCBLO, w
            MOVWF     _ACCCLO
            MOVF      _ACCAHI, w
            IORWF     _ACCALO, w
            BSF       03h, 0
            BTFSC     _ACCCLO, 7
            BCF       03h, 0
            RETURN

_MUL16:
            MOVWF     _ACCdLO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCdHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCaLO
            MOVF      _STACK, w
            MOVWF     _ACCaHI
            BTFSS     Flags, _SIGN
            GOTO      $_L0026
            XORWF     _ACCdHI, w
            MOVWF     _ACCbLO
            BTFSS     _ACCbLO, 7
            BCF       Flags, _SIGN
            BTFSS     _ACCaHI, 7
            GOTO      $_L0027
            COMF      _ACCaHI
            COMF      _ACCaLO
            INCF      _ACCaLO
            BTFSC     03h, 2
            INCF      _ACCaHI
$_L0027:
            BTFSS     _ACCdHI, 7
            GOTO      $_L0028
            COMF      _ACCdHI
            COMF      _ACCdLO
            INCF      _ACCdLO
            BTFSC     03h, 2
            INCF      _ACCdHI
$_L0028:
$_L0026:
            MOVLW     010h
            MOVWF     _STACK
            CLRF      _ACCbHI
            CLRF      _ACCbLO
            CLRF      _ACCcHI
            CLRF      _ACCcLO
$_L0022:
            BCF       Flags, _CARRY
            BCF       03h, 0
            RRF       _ACCdHI
            RRF       _ACCdLO
            BTFSS     03h, 0
            GOTO      $_L0024
            MOVF      _ACCaLO, w
            ADDWF     _ACCbLO
            BTFSS     03h, 0
            GOTO      $_L0023
            INCF      _ACCbHI
            BTFSC     03h, 2
            BSF       Flags, _CARRY
$_L0023:
            MOVF      _ACCaHI, w
            ADDWF     _ACCbHI
            BTFSC     03h, 0
            BSF       Flags, _CARRY
$_L0024:
            BCF       03h, 0
            BTFSC     Flags, _CARRY
            BSF       03h, 0
            RRF       _ACCbHI
            RRF       _ACCbLO
            RRF       _ACCcHI
            RRF       _ACCcLO
            decfsz    _STACK
            goto      $_L0022
            BTFSS     Flags, _SIGN
            GOTO      $_L0025
            COMF      _ACCcHI
            COMF      _ACCcLO
            INCF      _ACCcLO
            BTFSC     03h, 2
            INCF      _ACCcHI
$_L0025:
            MOVF      _ACCcHI, w
            MOVWF     _STACK
            MOVF      _ACCcLO, w
            RETURN

_DIV16:
            MOVWF     _ACCaLO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCaHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCdLO
            MOVF      _STACK, w
            MOVWF     _ACCdHI
            BCF       Flags, _CARRY
            BTFSS     Flags, _SIGN
            GOTO      $_L0035
            XORWF     _ACCaHI, w
            MOVWF     _ACCbLO
            BTFSS     _ACCbLO, 7
            BCF       Flags, _SIGN
            BTFSS     _ACCdHI, 7
            GOTO      $_L0036
            BSF       Flags, _CARRY
            COMF      _ACCdHI
            COMF      _ACCdLO
            INCF      _ACCdLO
            BTFSC     03h, 2
            INCF      _ACCdHI
$_L0036:
            BTFSS     _ACCaHI, 7
            GOTO      $_L0037
            COMF      _ACCaHI
            COMF      _ACCaLO
            INCF      _ACCaLO
            BTFSC     03h, 2
            INCF      _ACCaHI
$_L0037:
$_L0035:
            MOVLW     010h
            MOVWF     _STACK
            CLRF      _ACCbHI
            CLRF      _ACCbLO
            CLRF      _ACCcHI
            CLRF      _ACCcLO
$_L0029:
            BCF       03h, 0
            RLF       _ACCdLO
            RLF       _ACCdHI
            RLF       _ACCcLO
            RLF       _ACCcHI
            BTFSC     03h, 0
            GOTO      $_L0031
            MOVF      _ACCaHI, w
            SUBWF     _ACCcHI, w
            BTFSS     03h, 2
            GOTO      $_L0030
            MOVF      _ACCaLO, w
            SUBWF     _ACCcLO, w
$_L0030:
            BTFSS     03h, 0
            GOTO      $_L0032
$_L0031:
            MOVF      _ACCaLO, w
            SUBWF     _ACCcLO
            BTFSS     03h, 0
            DECF      _ACCcHI
            MOVF      _ACCaHI, w
            SUBWF     _ACCcHI
            BSF       03h, 0
            GOTO      $_L0033
$_L0032:
            BCF       03h, 0
$_L0033:
            RLF       _ACCbLO
            RLF       _ACCbHI
            decfsz    _STACK
            goto      $_L0029
            BTFSS     Flags, _SIGN
            GOTO      $_L0034
            COMF      _ACCbHI
            COMF      _ACCbLO
            INCF      _ACCbLO
            BTFSC     03h, 2
            INCF      _ACCbHI
$_L0034:
            BTFSS     Flags, _CARRY
            GOTO      $_L0038
            COMF      _ACCcHI
            COMF      _ACCcLO
            INCF      _ACCcLO
            BTFSC     03h, 2
            INCF      _ACCcHI
$_L0038:
            MOVF      _ACCbHI, w
            MOVWF     _STACK
            MOVF      _ACCbLO, w
            RETURN

_SHR16:
            ANDLW     01Fh
            MOVWF     _ACCaHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCaLO
            MOVF      _ACCaHI, f
            BTFSC     03h, 2
            GOTO      $_L0040
$_L0039:
            BCF       03h, 0
            RRF       _STACK
            RRF       _ACCaLO
            decfsz    _ACCaHI
            goto      $_L0039
$_L0040:
            MOVF      _ACCaLO, w
            RETURN

_SHL16:
            ANDLW     01Fh
            MOVWF     _ACCaHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCaLO
            MOVF      _ACCaHI, f
            BTFSC     03h, 2
            GOTO      $_L0042
$_L0041:
            BCF       03h, 0
            RLF       _ACCaLO
            RLF       _STACK
            decfsz    _ACCaHI
            goto      $_L0041
$_L0042:
            MOVF      _ACCaLO, w
            RETURN

_ROL16:
            ANDLW     0Fh
            MOVWF     _ACCaHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCaLO
            MOVF      _ACCaHI, f
            BTFSC     03h, 2
            GOTO      $_L0044
$_L0043:
            BCF       03h, 0
            BTFSC     _STACK, 7
            BSF       03h, 0
            RLF       _ACCaLO
            RLF       _STACK
            decfsz    _ACCaHI
            goto      $_L0043
$_L0044:
            MOVF      _ACCaLO, w
            RETURN

_ROR16:
            ANDLW     0Fh
            MOVWF     _ACCaHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCaLO
            MOVF      _ACCaHI, f
            BTFSC     03h, 2
            GOTO      $_L0046
$_L0045:
            BCF       03h, 0
            BTFSC     _ACCaLO, 0
            BSF       03h, 0
            RRF       _STACK
            RRF       _ACCaLO
            decfsz    _ACCaHI
            goto      $_L0045
$_L0046:
            MOVF      _ACCaLO, w
            RETURN

LCDOUT:
            XPAGE     _LCDWAIT
            CALL      _LCDWAIT
            XPAGE     $
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            MOVLW     080H
            ANDWF     006h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            MOVLW     080H
            ANDWF     006h
            BSF       006h, 5
            GOTO      _LCDOUTX

LCDCTRL:
            XPAGE     _LCDWAIT
            CALL      _LCDWAIT
            XPAGE     $
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            MOVLW     080H
            ANDWF     006h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            MOVLW     080H
            ANDWF     006h
_LCDOUTX:
            SWAPF     _STACK, w
            ANDLW     0FH
            IORWF     006h
            NOP
            NOP
            NOP
            BSF       006h, 4
            NOP
            NOP
            NOP
            BCF       006h, 4
            NOP
            NOP
            NOP
            MOVLW     0E0H
            ANDWF     006h
            NOP
            NOP
            NOP
            MOVF      _STACK, w
            ANDLW     0FH
            IORWF     006h
            NOP
            NOP
            NOP
            BSF       006h, 4
            NOP
            NOP
            NOP
            BCF       006h, 4
            INCF      _STKPTR
            return

LCDINP:
            XPAGE     _LCDWAIT
            CALL      _LCDWAIT
            XPAGE     $
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            MOVLW     00FH
            IORWF     006h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            MOVLW     060H
            IORWF     006h
            BCF       Flags, _WAITLCD
            GOTO      _LCDINPX

_LCDWAIT:
            BSF       Flags, _WAITLCD
            GOTO      _LCDSTAT1

LCDSTAT:
            BCF       Flags, _WAITLCD
_LCDSTAT1:
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            MOVLW     00FH
            IORWF     006h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            MOVLW     08FH
            ANDWF     006h
            BSF       006h, 6
_LCDINPX:
            NOP
            NOP
            NOP
            BSF       006h, 4
            NOP
            NOP
            NOP
            SWAPF     006h, w
            ANDLW     0F0H
            MOVWF     _ACCAHI
            BCF       006h, 4
            NOP
            NOP
            NOP
            NOP
            NOP
            BSF       006h, 4
            NOP
            NOP
            NOP
            MOVF      006h, w
            ANDLW     0FH
            IORWF     _ACCAHI
            BCF       006h, 4
            BTFSC     Flags, _WAITLCD
            GOTO      $_L0047
            MOVF      _ACCAHI, w
            return
$_L0047:
            RLF       _ACCAHI, w
            BTFSC     03h, 0
            GOTO      _LCDINPX
            return

_I2Cerr:
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BSF       007h, 004h
            BSF       007h, 003h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BCF       007h, 003h
            BCF       007h, 004h
            BSF       007h, 003h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BSF       007h, 004h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            RETLW     0

_I2CSTARTB:
            MOVLW     0E7h
            ANDWF     007h
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BSF       007h, 003h
            BSF       007h, 004h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BCF       007h, 004h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            return

_I2CSTOPB:
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BCF       007h, 003h
            BCF       007h, 004h
            BSF       007h, 003h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BSF       007h, 004h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            return

_I2CSENDBYTE:
            MOVLW     8
            MOVWF     _ACCDHI
$_L0048:
            RLF       _ACCCHI
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BCF       007h, 003h
            BCF       007h, 004h
            BTFSC     03h, 0
            BSF       007h, 004h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BSF       007h, 003h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            CLRF      _ACCALO
$_L0050:
            BTFSC     007h, 003h
            GOTO      $_L0051
            decfsz    _ACCALO
            goto      $_L0050
            GOTO      _I2Cerr
$_L0051:
            decfsz    _ACCDHI
            goto      $_L0048
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BCF       007h, 003h
            BSF       007h, 004h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BSF       007h, 003h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            BTFSC     007h, 004h
            GOTO      $_L0049
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BCF       007h, 003h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            RETLW     0FFh
$_L0049:
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BSF       007h, 003h
            BSF       007h, 004h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            RETLW     0

_I2CRECVBYTE:
            MOVF      _ACCBLO, f
            BTFSC     03h, 2
            RETLW     0FFh
            MOVLW     8
            MOVWF     _ACCCHI
            CLRF      _ACCDHI
$_L0052:
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BCF       007h, 003h
            BSF       007h, 004h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BSF       007h, 003h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            CLRF      _ACCALO
$_L0053:
            BTFSC     007h, 003h
            GOTO      $_L0054
            decfsz    _ACCALO
            goto      $_L0053
            GOTO      _I2Cerr
$_L0054:
            BCF       03h, 0
            BTFSC     007h, 004h
            BSF       03h, 0
            RLF       _ACCDHI
            decfsz    _ACCCHI
            goto      $_L0052
            bcf       0Bh, 7
            MOVF      _STKPTR, w
            MOVWF     _ACCAHI
            MOVF      _ACCDLO, w
            MOVWF     _STKPTR
            MOVF      _ACCDHI, w
            MOVWF     _STACK
            MOVF      _ACCAHI, w
            MOVWF     _STKPTR
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            INCF      _ACCDLO
            DECF      _ACCBLO
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BCF       007h, 003h
            BSF       007h, 004h
            BTFSS     03h, 2
            BCF       007h, 004h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BSF       007h, 003h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            bcf       0Bh, 7
            bsf       3, 5              ; Bank 1
            BCF       007h, 003h
            BSF       007h, 004h
            bcf       3, 5              ; Bank 0
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            GOTO      _I2CRECVBYTE

I2CSTAT:
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCCHI
            XPAGE     _I2CSTARTB
            CALL      _I2CSTARTB
            XPAGE     $
            BCF       03h, 0
            RLF       _ACCCHI
            XPAGE     _I2CSENDBYTE
            CALL      _I2CSENDBYTE
            XPAGE     $
            MOVWF     _ACCBHI
            XPAGE     _I2CSTOPB
            CALL      _I2CSTOPB
            XPAGE     $
            MOVF      _ACCBHI, w
            RETURN

I2CINP:
            XPAGE     _I2CSTARTB
            CALL      _I2CSTARTB
            XPAGE     $
            BSF       03h, 0
            RLF       _ACCCHI
            XPAGE     _I2CSENDBYTE
            CALL      _I2CSENDBYTE
            XPAGE     $
            IORLW     0
            BTFSS     03h, 2
            GOTO      $_L0055
            XPAGE     _I2CSTOPB
            CALL      _I2CSTOPB
            XPAGE     $
            retlw     0
$_L0055:
            XPAGE     _I2CRECVBYTE
            CALL      _I2CRECVBYTE
            XPAGE     $
            XPAGE     _I2CSTOPB
            CALL      _I2CSTOPB
            XPAGE     $
            retlw     0FFh

I2COUT:
            XPAGE     _I2CSTARTB
            CALL      _I2CSTARTB
            XPAGE     $
            BCF       03h, 0
            RLF       _ACCCHI
            XPAGE     _I2CSENDBYTE
            CALL      _I2CSENDBYTE
            XPAGE     $
            IORLW     0
            BTFSC     03h, 2
            GOTO      $_L0056
            MOVF      _ACCCLO, w
            MOVWF     _ACCCHI
            XPAGE     _I2CSENDBYTE
            CALL      _I2CSENDBYTE
            XPAGE     $
            IORLW     0
            BTFSC     03h, 2
            GOTO      $_L0056
            BTFSS     Flags, _WAITLCD
            GOTO      $_L0057
            MOVF      _I2CADR, w
            MOVWF     _ACCCHI
            XPAGE     _I2CSENDBYTE
            CALL      _I2CSENDBYTE
            XPAGE     $
            IORLW     0
            BTFSC     03h, 2
            GOTO      $_L0056
$_L0057:
            MOVF      _ACCBLO, f
            BTFSC     03h, 2
            GOTO      $_L0059
$_L0058:
            bcf       0Bh, 7
            MOVF      _STKPTR, w
            MOVWF     _ACCAHI
            MOVF      _ACCDLO, w
            MOVWF     _STKPTR
            MOVF      _STACK, w
            MOVWF     _ACCCHI
            MOVF      _ACCAHI, w
            MOVWF     _STKPTR
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            XPAGE     _I2CSENDBYTE
            CALL      _I2CSENDBYTE
            XPAGE     $
            IORLW     0
            BTFSC     03h, 2
            GOTO      $_L0056
            INCF      _ACCDLO
            decfsz    _ACCBLO
            goto      $_L0058
$_L0059:
            XPAGE     _I2CSTOPB
            CALL      _I2CSTOPB
            XPAGE     $
            retlw     0FFh
$_L0056:
            XPAGE     _I2CSTOPB
            CALL      _I2CSTOPB
            XPAGE     $
            retlw     0

SOUND:
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCBLO
            INCF      _ACCBLO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCBHI
            INCF      _ACCBHI
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCCLO
            INCF      _ACCCLO
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     _ACCCHI
            INCF      _ACCCHI
            MOVF      _STACK, w
            INCF      _STKPTR
            ANDLW     07h
            MOVWF     _ACCDLO
            MOVLW     0FFh
            MOVWF     _ACCALO
            BCF       03h, 0
            RLF       _ACCALO
            MOVF      _ACCDLO, f
            BTFSC     03h, 2
            GOTO      $_L0061
$_L0060:
            RLF       _ACCALO
            decfsz    _ACCDLO
            goto      $_L0060
$_L0061:
            GOTO      $_L0063
$_L0062:
            MOVF      _ACCCHI, w
            MOVWF     _ACCDHI
            MOVF      _ACCCLO, w
            MOVWF     _ACCDLO
            GOTO      $_L0064
$_L0065:
            NOP
$_L0064:
            decfsz    _ACCDLO
            goto      $_L0065
            decfsz    _ACCDHI
            goto      $_L0065
            bcf       0Bh, 7
            MOVF      _STKPTR, w
            MOVWF     _ACCDLO
            MOVF      _ACCAHI, w
            MOVWF     _STKPTR
            COMF      _ACCALO, w
            IORWF     _STACK
            MOVF      _ACCDLO, w
            MOVWF     _STKPTR
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            MOVF      _ACCCHI, w
            MOVWF     _ACCDHI
            MOVF      _ACCCLO, w
            MOVWF     _ACCDLO
            GOTO      $_L0066
$_L0067:
            NOP
$_L0066:
            decfsz    _ACCDLO
            goto      $_L0067
            decfsz    _ACCDHI
            goto      $_L0067
            bcf       0Bh, 7
            MOVF      _STKPTR, w
            MOVWF     _ACCDLO
            MOVF      _ACCAHI, w
            MOVWF     _STKPTR
            MOVF      _ACCALO, w
            ANDWF     _STACK
            MOVF      _ACCDLO, w
            MOVWF     _STKPTR
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
$_L0063:
            decfsz    _ACCBLO
            goto      $_L0062
            decfsz    _ACCBHI
            goto      $_L0062
            retlw     0

GETADC:
            MOVF      _STACK, w
            BTFSC     03h, 2
            GOTO      $_L0068
            SUBLW     002h
            BTFSS     03h, 0
            GOTO      $_L0068
            MOVF      _STACK, w
            SUBLW     _ADCCHAN1+1
            ; == corr stackptr ==
            INCF      _STKPTR
            ; == var^ ind ==
            bcf       0Bh, 7
            MOVWF     _ACCALO
            MOVF      _STKPTR, w
            MOVWF     _ACCAHI
            MOVF      _ACCALO, w
            MOVWF     _STKPTR
            MOVF      _STACK, w
            MOVWF     _ACCALO
            MOVF      _ACCAHI, w
            MOVWF     _STKPTR
            BTFSC     Flags, IntFlag
            bsf       0Bh, 7
            MOVF      _ACCALO, w
            RETURN
$_L0068:
            ; == corr stackptr ==
            INCF      _STKPTR
            RETLW     0

SERINP:
            BTFSS     0Ch, 5
            GOTO      SERINP
            MOVF      1Ah, w
            RETURN

SERSTAT:
            BTFSC     0Ch, 5
            RETLW     0FFh
            RETLW     0

SEROUT:
            BTFSS     0Ch, 4
            GOTO      SEROUT
            MOVF      _STACK, w
            INCF      _STKPTR
            MOVWF     19h
            RETURN

            ; ============ String tables ============
            ; ============ array tables ============
            ; ============ struct const ============
_StructInit:
            return

$_ENDPROG:
            ; ============ End of Program ============

            ; processors top of program memory : 0FFFh
            ; used program memory              : 0000h..0583h

            ; ======== Imported Library Routines ======

            ; Convert to hex string HexStr
            ; Copy block   BlockCopy8
            ; Fill block   BlockFill8
            ; Rotate right byte ROR8
            ; Rotate left  byte ROL8
            ; Shift  left  byte SHL8
            ; Shift  right byte SHR8
            ; Multiply     byte MUL8
            ; Divide       byte DIV8
            ; Add          word ADD16
            ; Multiply     word MUL16
            ; Divide       word DIV16
            ; Shift  right word SHR16
            ; Shift  left  word SHL16
            ; Rotate left  word ROL16
            ; Rotate right word ROR16
            ; And          word AND16
            ; Or           word OR16
            ; Xor          word XOR16
            ; Negate       word NEG16
            ; Compare      word COMP16
            ; Sound output
            ; I2C Bus read
            ; I2C Bus write
            ; I2C Bus status

            END

