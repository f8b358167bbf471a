// The about window of the assembler. The tool windows shared with the compiler provide the
// full window; until they are linked, a plain dialog shows the same version texts.
#include "assembler/shell/asm_about.h"

#include "assembler/asm_version.h"

#include <QMessageBox>
#include <QString>

void showAsmAboutWindow(QWidget* parent)
{
    const auto text = [](std::string_view s) {
        return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
    };
    QMessageBox box(parent);
    box.setWindowTitle(text(dravik::asmApplicationTitle));
    box.setTextFormat(Qt::PlainText);
    box.setText(text(dravik::asmNameProduct) + QStringLiteral("\n") + text(dravik::asmNameProd2)
                + QStringLiteral("\nRev ") + text(dravik::asmProductVersion));
    box.exec();
}
