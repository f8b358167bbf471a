// The file-mask and comment-delimiter dialog.
#include "ide/projects/qt/mask_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>

#include "ide/projects/file_mask_codec.h"
#include "ide/shared/help_context.h"
#include "platform/qt/windows1252.h"

namespace kovar {

namespace {

// This array and the two after it share one index with ComDel and ComCode: 0 and 1 are the left
// and right delimiter of the first pair, 2 and 3 those of the second. Even indexes are thus left
// delimiters.
constexpr const char *delimCaptions[4] = {"1. Comment Delim L", "1. Comment Delim R",
                                          "2. Comment Delim L", "2. Comment Delim R"};
constexpr const char *delimNames[4] = {"TComDel1L", "TComDel1R", "TComDel2L", "TComDel2R"};
constexpr const char *codeNames[4] = {"Mask1L", "Mask1R", "Mask2L", "Mask2R"};

std::string text(const QLineEdit *edit) { return kit::toWindows1252(edit->text()); }

} // namespace

// Each delimiter has two linked edits, the character in ComDel and its code in ComCode. The
// signals connected here keep the two in step, while the mask rows are only read and written as a
// whole by FormShow and FormClose.
TMaskDlg::TMaskDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Define Syntax and File Masks");
    setModal(true);
    setProperty(helpContextProperty, 90); // the help page F1 shows for this window
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel("FileMask", this), 0, 1);
    // Grid row 0 holds the heading, so array index i lands in row i + 1, and the visible numbering
    // starts at 1 too: index 0 becomes Desc1 and Mask1.
    for (int i = 0; i < maskRows; ++i) {
        Desc[i] = new QLineEdit(this);
        Mask[i] = new QLineEdit(this);
        Desc[i]->setMaxLength(32);
        Mask[i]->setMaxLength(32);
        Desc[i]->setObjectName(QString("Desc%1").arg(i + 1));
        Mask[i]->setObjectName(QString("Mask%1").arg(i + 1));
        grid->addWidget(new QLabel(QString("Mask%1").arg(i + 1), this), i + 1, 0);
        grid->addWidget(Desc[i], i + 1, 1);
        grid->addWidget(Mask[i], i + 1, 2);
    }
    LangPick = new QListWidget(this);
    LangPick->setObjectName("LangPick");
    LangField = new QLineEdit(this);
    LangField->setReadOnly(true);
    LangField->setObjectName("LangField");
    grid->addWidget(LangPick, 1, 3, 4, 1);
    grid->addWidget(new QLabel("Selected Syntax", this), 5, 3);
    grid->addWidget(LangField, 6, 3);
    connect(LangPick, &QListWidget::itemDoubleClicked, this, [this] { LangPickDblClick(); });
    // The pattern limits the length, not the value: an empty field and 999 both pass, and turning
    // such input into a character is left to DelimiterFromCode.
    auto *digits = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), this);
    for (int i = 0; i < 4; ++i) {
        ComDel[i] = new QLineEdit(this);
        ComDel[i]->setMaxLength(1);
        ComDel[i]->setObjectName(delimNames[i]);
        ComCode[i] = new QLineEdit(this);
        ComCode[i]->setMaxLength(3);
        ComCode[i]->setValidator(digits);
        ComCode[i]->setObjectName(codeNames[i]);
        ComDel[i]->setToolTip(i % 2 == 0 ? "ord(char)" : "ord(char);  250 -> 1 char;   255 -> eol");
        ComCode[i]->setToolTip(ComDel[i]->toolTip());
        grid->addWidget(new QLabel(delimCaptions[i], this), 7 + i, 0);
        grid->addWidget(ComDel[i], 7 + i, 1);
        grid->addWidget(ComCode[i], 7 + i, 2);
        // textChanged also fires when the program calls setText, so each edit of a pair would set
        // off the other. m_syncing stops that echo in charChanged and codeChanged.
        connect(ComDel[i], &QLineEdit::textChanged, this, [this, i] { charChanged(i); });
        connect(ComCode[i], &QLineEdit::textChanged, this, [this, i] { codeChanged(i, false); });
        // editingFinished comes with Return or when the field loses focus, and only then may the
        // code field itself be rewritten.
        connect(ComCode[i], &QLineEdit::editingFinished, this, [this, i] { codeChanged(i, true); });
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 11, 0, 1, 4);
}

void TMaskDlg::SetLanguages(const std::vector<std::string> &names)
{
    LangPick->clear();
    for (const std::string &name : names)
        LangPick->addItem(kit::fromWindows1252(name));
}

// The delimiter characters must be in place before FormShow, because it computes the code fields
// from them. The flag keeps charChanged quiet meanwhile.
void TMaskDlg::SetDefinition(const SyntaxDefinition &d)
{
    LangField->setText(kit::fromWindows1252(d.Language));
    FileMasks = d.FileMasks;
    const std::string *delims[4] = {&d.TComDel1L, &d.TComDel1R, &d.TComDel2L, &d.TComDel2R};
    m_syncing = true;
    for (int i = 0; i < 4; ++i)
        ComDel[i]->setText(kit::fromWindows1252(delims[i]->substr(0, 1)));
    m_syncing = false;
    FormShow();
}

// FileMasks is returned as FormClose last built it, so edits in the mask rows show up here only
// after the dialog has closed. The language and the delimiters are read straight from their
// fields.
SyntaxDefinition TMaskDlg::Definition() const
{
    auto delim = [](const QLineEdit *edit) {
        const std::string t = text(edit);
        // An empty field is returned as the one-character string noDelimiter, so a delimiter in
        // the result is never an empty string.
        return t.empty() ? std::string(1, noDelimiter) : t.substr(0, 1);
    };
    return {text(LangField),  FileMasks,        delim(ComDel[0]),
            delim(ComDel[1]), delim(ComDel[2]), delim(ComDel[3])};
}

void TMaskDlg::FormShow()
{
    // Descriptions and masks alternate in the fields: row i takes 2 * i for the description and 2
    // * i + 1 for the mask, so the third row (i = 2) uses 4 and 5. FormClose writes them back by
    // the same rule.
    const FileMaskFields fields = SplitFileMasks(FileMasks);
    for (int i = 0; i < maskRows; ++i) {
        Desc[i]->setText(kit::fromWindows1252(fields[std::size_t(2 * i)]));
        Mask[i]->setText(kit::fromWindows1252(fields[std::size_t(2 * i + 1)]));
    }
    // Without the flag, setting a code would run codeChanged, which would write the character
    // field again from the code just derived from it.
    m_syncing = true;
    for (int i = 0; i < 4; ++i)
        ComCode[i]->setText(QString::fromStdString(DelimiterCodeText(text(ComDel[i]))));
    m_syncing = false;
}

void TMaskDlg::FormClose()
{
    FileMaskFields fields;
    for (int i = 0; i < maskRows; ++i) {
        fields[std::size_t(2 * i)] = text(Desc[i]);
        fields[std::size_t(2 * i + 1)] = text(Mask[i]);
    }
    FileMasks = JoinFileMasks(fields);
}

void TMaskDlg::LangPickDblClick()
{
    // currentItem is null when the list has no current entry, and the selected syntax then stays
    // as it was.
    if (QListWidgetItem *item = LangPick->currentItem())
        LangField->setText(item->text());
}

void TMaskDlg::done(int result)
{
    // QDialog's accept and reject both end in done, so the rows are gathered into FileMasks before
    // exec returns, whichever button was used. After Cancel it is up to the caller to ignore the
    // values.
    FormClose();
    QDialog::done(result);
}

// This is the direction from character to code. An emptied character field is passed on as an
// empty string, and DelimiterCodeText decides what the code field shows for it.
void TMaskDlg::charChanged(int i)
{
    if (m_syncing)
        return;
    m_syncing = true;
    ComCode[i]->setText(QString::fromStdString(DelimiterCodeText(text(ComDel[i]))));
    m_syncing = false;
}

void TMaskDlg::codeChanged(int i, bool format)
{
    if (m_syncing)
        return;
    const char c = DelimiterFromCode(text(ComCode[i]));
    // The flag must be set before the character is written. Otherwise charChanged would answer by
    // rewriting the code field while the user is still typing, for example after the first digit
    // of a three-digit code.
    m_syncing = true;
    ComDel[i]->setText(kit::fromWindows1252(std::string(1, c)));
    // The code is written again in full once the user leaves the field, not while typing.
    if (format)
        ComCode[i]->setText(QString::fromStdString(DelimiterCodeText(std::string(1, c))));
    m_syncing = false;
}

} // namespace kovar
