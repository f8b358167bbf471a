; Labels, constants, origins with gaps, forward references, expressions, page switches.
            DEVICE 16C74
            $$_PROCCLK 10000000
BASE        EQU 20H
NEXT        EQU BASE+1
PREV        EQU BASE-1
BIG         EQU 0ABCDH
FARTARGET   EQU 0900H
            ORG 0
            GOTO START
            ORG 4
            GOTO ISR
            NOP
START:      MOVLW BASE
            MOVWF NEXT
            MOVWF PREV
            MOVLW BIG SHR 8
            MOVLW BIG
            MOVLW 1 SHL 4
            MOVLW NEXT+2-1
            MOVLW -BASE
            MOVLW LATER SHR 8
            MOVLW LATER
            GOTO LATER+1
            GOTO $
            GOTO $+2
            GOTO $-1
            XPAGE LATER
            CALL LATER
            XPAGE $
            XPAGE FARTARGET
            XPAGE FAR
            GOTO FAR
            XPAGE START
LOOP:       DECFSZ BASE,F
            GOTO LOOP
    INDENT: GOTO INDENT
            ORG 40H
LATER:      RETURN
            NOP
            ORG 60H
ISR:        RETFIE
            ORG 800H
FAR:        MOVLW FAR SHR 8
            MOVWF 0AH
            XPAGE START
            GOTO START
            ORG 0FFAH
            RETLW 1
            RETLW 2
            END
            this line after END is not read
