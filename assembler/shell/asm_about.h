// The about window of the assembler, filled from its version texts; it stays until the user
// closes it.
#pragma once

class QWidget;

void showAsmAboutWindow(QWidget* parent);
