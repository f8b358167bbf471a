PROGRAM Demo;
{$W+}
{$DEFINE FAST}
DEVICE = 16C84, WDT_ON;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
{$IFDEF FAST}
CONST
  Max = 10;
  Name = 'abc';
{$ELSE}
CONST Max = 5;
{$ENDIF}
VAR
  A, B: BYTE;
  W: WORD;
  F: BIT;
{$EEPROM}
  E: BYTE;
{$DATA}
PROCEDURE Step(X: BYTE);
VAR T: BYTE;
BEGIN
  T := X + 1;
  A := T;
END;
FUNCTION Twice(X: BYTE): BYTE;
BEGIN
  RETURN X SHL 1;
END;
BEGIN
  A := Max;
  W := $1234;
  IF A > 3 THEN
    B := Twice(A);
  ELSE
    Step(A);
  ENDIF;
  FOR A := 1 TO 5 DO
    INC(W);
  ENDFOR;
  WHILE B <> 0 DO
    DEC(B);
  ENDWHILE;
  REPEAT
    B := B + 1;
  UNTIL B = 10;
  CASE A OF
    1: B := 2;
    2, 3: B := 4;
  ENDCASE;
  LOOP
    EXITLOOP;
  ENDLOOP;
END Demo.
