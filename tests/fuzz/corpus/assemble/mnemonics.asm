; Every mnemonic with the operand forms of the common syntax.
            DEVICE 16C84, WDT_OFF, PWRT_ON, PROTECT_OFF, XT_OSC
STATUS      EQU 3
PCLATH      EQU 0AH
COUNT       EQU 0CH
TOP         EQU 7FH
            ORG 0
            ADDWF COUNT,W
            ADDWF COUNT,F
            ADDWF COUNT
            ANDWF 20H,W
            ANDWF TOP,F
            CLRF COUNT
            CLRF 0
            CLRW
            COMF COUNT,W
            COMF 21H
            DECF COUNT,F
            DECF 2FH,W
            DECFSZ COUNT,F
            DECFSZ COUNT,W
            INCF COUNT
            INCF COUNT, W
            INCFSZ COUNT,F
            INCFSZ 10,w
            IORWF COUNT,W
            IORWF 0DH,f
            MOVF COUNT,W
            MOVF COUNT,F
            MOVF COUNT
            MOVWF COUNT
            MOVWF 85H
            NOP
            RLF COUNT,F
            RLF COUNT,W
            RRF COUNT,F
            RRF COUNT,W
            SUBWF COUNT,F
            SUBWF COUNT,W
            SWAPF COUNT,F
            SWAPF COUNT,W
            XORWF COUNT,F
            XORWF COUNT,W
            BCF STATUS,5
            BCF PCLATH,3
            BSF STATUS,0
            BSF 0BH,7
            BTFSC STATUS,2
            BTFSC 6,1
            BTFSS STATUS,2
            BTFSS COUNT,7
            ADDLW 1
            ADDLW 0FFH
            ANDLW 0FH
            ANDLW 0
            CALL SUB
            CALL 7FFH
            CLRWDT
            GOTO SUB
            GOTO 0
            IORLW 80H
            IORLW 00
            MOVLW 0
            MOVLW 255
            MOVLW -1
            MOVLW -128
            MOVLW 'A'
            MOVLW 'z'
            MOVLW 10101010B
            MOVLW 0ABH
            MOVLW 12
            RETFIE
            RETLW 0
            RETLW 'x'
            RETURN
            SLEEP
            SUBLW 10
            SUBLW 0F0H
            XORLW 0FFH
            XORLW 1
SUB:        RETURN
            movlw 5
            movwf count
            btfsc status, 2
            goto sub
            END
