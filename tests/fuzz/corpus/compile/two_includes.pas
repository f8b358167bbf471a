PROGRAM Two;
{$I inc1.pas}
DEVICE = 16C84;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
{$I inc2.pas}
BEGIN
  X := 5;
END.
%%INC%%
{ no code }
%%INC%%
VAR X: BYTE;
