/*
 * Builds the calculator window and passes its clicks and typed fields to the engine, which holds
 * the numbers and the pending operation. A handler runs its engine call through guarded, and
 * refresh then rewrites the results, the input, the single view and the enabled keys from the
 * engine, so the widgets hold no calculation state of their own. The constructor creates all the
 * widgets before its first refresh, which uses them without testing for null. Showing the window
 * runs FormShow, which hands the checked size and format to the engine.
 */
#include "ide/utility/qt/calc.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ide/shared/help_context.h"
#include "ide/utility/qt/guarded_call.h"
#include "ide/utility/utility_host.h"
#include "platform/qt/windows1252.h"

namespace kovar {
namespace {

// The Format group's items in their order, and the input modes they choose.
constexpr CalcMode formatModes[] = {CalcMode::Float, CalcMode::Dec, CalcMode::Hex, CalcMode::Bin};

// One operation key: the caption is both the text on the button and the key under which Button
// finds it again.
struct OpButton {
    const char *caption;
    CalcOp op;
};
// clang-format off
constexpr OpButton opButtons[] = {
    {"ADD", CalcOp::Add}, {"SUB", CalcOp::Sub}, {"MUL", CalcOp::Mul}, {"DIV", CalcOp::Div},
    {"MOD", CalcOp::Mod}, {"AND", CalcOp::And}, {"OR", CalcOp::Or},   {"XOR", CalcOp::Xor},
    {"SHL", CalcOp::Shl}, {"SHR", CalcOp::Shr}, {"ROL", CalcOp::Rol},
};
// clang-format on

// The keys that float mode switches off.
constexpr const char *bitwiseButtons[] = {"AND", "OR",  "XOR", "NOT", "SWP",
                                          "MOD", "SHL", "SHR", "ROL"};

// The minimum width keeps a field from shrinking to a short text such as "0", and the mouse flag
// lets the user select a result and copy part of it.
QLabel *panel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The style's panel frame: closed on all four sides on any background.
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setMinimumWidth(220);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The engine's strings are bytes in Windows-1252 and are converted here on their way to a widget;
// text typed by the user goes back through toWindows1252.
QString text(const std::string &s) { return kit::fromWindows1252(s); }

} // namespace

TCalc::TCalc(UtilityHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_host(host)
{
    setWindowTitle("Kovar32 Programmers Calculator");
    setProperty(helpContextProperty, 20);           // the help page F1 shows for this window
    setWindowFlag(Qt::WindowContextHelpButtonHint); // "What's This" where the title bar has it
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *result = new QGroupBox("Result", this);
    result->setProperty(helpContextProperty, 21);
    createResult(result);
    layout->addWidget(result);
    auto *input = new QGroupBox("Input", this);
    input->setProperty(helpContextProperty, 24);
    auto *inputLayout = new QHBoxLayout(input);
    m_inpForm = new QLabel(input);
    m_inputFld = panel("$", input);
    inputLayout->addWidget(m_inpForm);
    inputLayout->addWidget(m_inputFld, 1);
    layout->addWidget(input);
    // This also creates the mode label, so it has to run before refresh, just as the result and
    // single view boxes do.
    auto *keys = new QWidget(this);
    createKeys(keys);
    layout->addWidget(keys);
    auto *single = new QGroupBox(this);
    single->setProperty(helpContextProperty, 30);
    createSingleView(single);
    layout->addWidget(single);
    auto *exitBtn = new QPushButton("Exit", this);
    // Exit is the cancel button (Escape), not the default: Return in a field takes its value.
    exitBtn->setAutoDefault(false);
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exitBtn, 0, Qt::AlignRight);
    // Must stay last: it writes to widgets from all the boxes above and looks up keys by caption.
    refresh();
}

void TCalc::createResult(QWidget *box)
{
    auto *grid = new QGridLayout(box);
    m_floatRes = panel("0.0", box);
    m_decResult = panel("0", box);
    m_hexRes = panel("$0000", box);
    m_binResult = panel("%0000000000000000", box);
    const std::pair<const char *, QLabel *> rows[] = {{"float", m_floatRes},
                                                      {"decimal", m_decResult},
                                                      {"hex", m_hexRes},
                                                      {"binary", m_binResult}};
    // Paired with the rows above by position, so a row that is moved or added needs its help
    // number moved or added here too.
    const int rowHelp[] = {26, 27, 28, 25};
    int row = 0;
    for (const auto &[caption, label] : rows) {
        label->setProperty(helpContextProperty, rowHelp[row]);
        grid->addWidget(new QLabel(caption, box), row, 0);
        grid->addWidget(label, row++, 1);
    }
    auto *sizes = new QGroupBox("Size", box);
    sizes->setProperty(helpContextProperty, 22);
    auto *sizeLayout = new QVBoxLayout(sizes);
    m_sizeBtns = new QButtonGroup(this);
    const char *sizeItems[] = {"  8-bit", "16-bit", "32-bit"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(sizeItems[i], sizes);
        // The index becomes the button's id, which SizeBtnsClick receives and casts to CalcSize;
        // the order of the captions therefore has to follow that type.
        m_sizeBtns->addButton(b, i);
        sizeLayout->addWidget(b);
    }
    // Checking a button in code does not emit idClicked, so the engine learns of this choice only
    // when FormShow passes the checked id on.
    m_sizeBtns->button(1)->setChecked(true);
    connect(m_sizeBtns, &QButtonGroup::idClicked, this, &TCalc::SizeBtnsClick);
    auto *formats = new QGroupBox("Format", box);
    formats->setProperty(helpContextProperty, 23);
    auto *formatLayout = new QVBoxLayout(formats);
    m_formatBtns = new QButtonGroup(this);
    const char *formatItems[] = {"float", "decimal", "hex", "binary"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QRadioButton(formatItems[i], formats);
        // The id is the index into formatModes, so both lists must keep the same order; id 2,
        // checked below, is hex.
        m_formatBtns->addButton(b, i);
        formatLayout->addWidget(b);
    }
    m_formatBtns->button(2)->setChecked(true);
    connect(m_formatBtns, &QButtonGroup::idClicked, this, &TCalc::FormatBtnsClick);
    grid->addWidget(sizes, 0, 2, 4, 1);
    grid->addWidget(formats, 0, 3, 4, 1);
}

QPushButton *TCalc::addButton(QWidget *parent, const std::string &caption)
{
    auto *b = new QPushButton(QString::fromStdString(caption), parent);
    // Buttons in a dialog are auto-default unless told otherwise, and Return in one of the edit
    // fields would then press a key of the keypad.
    b->setAutoDefault(false);
    // The map does not own the button, its Qt parent does. Captions have to be unique, since a
    // second button with the same one would replace the first in lookups.
    m_buttons[caption] = b;
    return b;
}

void TCalc::createKeys(QWidget *box)
{
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int d = 0; d < 16; ++d) {
        auto *b = addButton(box, std::string(1, "0123456789ABCDEF"[d]));
        b->setProperty(helpContextProperty, d < 10 ? 32 : 33); // decimal and hex digits
        // Four digits to a row: D is 13 and lands in row 3, column 1.
        grid->addWidget(b, d / 4, d % 4);
        // The digit is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, d] { BtnFClick(d); });
    }
    auto *point = addButton(box, ".");
    connect(point, &QPushButton::clicked, this, &TCalc::BtnPointClick);
    grid->addWidget(point, 4, 0);
    auto *clear = addButton(box, "CLR");
    connect(clear, &QPushButton::clicked, this, &TCalc::BtnClearClick);
    grid->addWidget(clear, 4, 1);
    int i = 0;
    for (const OpButton &o : opButtons) {
        auto *b = addButton(box, o.caption);
        connect(b, &QPushButton::clicked, this, [this, op = o.op] { OperationClick(op); });
        // The operations fill columns from the fourth on, four to a column: MOD has index 4 and
        // goes to row 0, column 5, and ROL has index 10 and goes to row 2, column 6.
        grid->addWidget(b, i % 4, 4 + i / 4);
        ++i;
    }
    const std::pair<const char *, void (TCalc::*)()> immediate[] = {{"NEG", &TCalc::BtnNegClick},
                                                                    {"NOT", &TCalc::BtnInvClick},
                                                                    {"SWP", &TCalc::BtnSwapClick},
                                                                    {"SQR", &TCalc::BtnSqrClick}};
    // The index runs on from the operations, so NEG takes 11, the free place under ROL, and NOT
    // opens column 7. These four have handlers of their own and do not pass through
    // OperationClick.
    for (const auto &[caption, handler] : immediate) {
        auto *b = addButton(box, caption);
        connect(b, &QPushButton::clicked, this, handler);
        grid->addWidget(b, i % 4, 4 + i / 4);
        ++i;
    }
    auto *enter = addButton(box, "Enter");
    connect(enter, &QPushButton::clicked, this, &TCalc::EnterBtnClick);
    grid->addWidget(enter, 4, 2, 1, 2);
    auto *clrAll = addButton(box, "Clr all");
    connect(clrAll, &QPushButton::clicked, this, &TCalc::ClrAllClick);
    grid->addWidget(clrAll, 4, 4);
    grid->addWidget(new QLabel("mode", box), 4, 5);
    m_modeDisplay = new QLabel("none", box);
    grid->addWidget(m_modeDisplay, 4, 6);
    auto *copy = addButton(box, "Copy to Clipboard");
    connect(copy, &QPushButton::clicked, this, &TCalc::CopyBtnClick);
    grid->addWidget(copy, 5, 0, 1, 4);
    auto *paste = addButton(box, "Paste to editor");
    connect(paste, &QPushButton::clicked, this, &TCalc::PasteBtnClick);
    grid->addWidget(paste, 5, 4, 1, 3);
}

void TCalc::createSingleView(QWidget *box)
{
    auto *grid = new QGridLayout(box);
    auto edit = [box](int maxLength) {
        auto *e = new QLineEdit(box);
        // The limit holds for text set by refresh as well as for typing: QLineEdit cuts a longer
        // text at this length.
        e->setMaxLength(maxLength);
        return e;
    };
    m_floatEdit = edit(20);
    m_floatEdit->setProperty(helpContextProperty, 31);
    m_signEdit = edit(2);
    // The sign cannot be typed. A line edit has no click signal, so the event filter watches for
    // the mouse press and SignEditClick toggles the sign.
    m_signEdit->setReadOnly(true);
    m_signEdit->setFocusPolicy(Qt::NoFocus);
    m_signEdit->installEventFilter(this);
    m_expEdit = edit(2);
    m_mantEdit = edit(6);
    m_longEdit = edit(8);
    const std::pair<const char *, QLineEdit *> fields[] = {{"float", m_floatEdit},
                                                           {"s", m_signEdit},
                                                           {"exp", m_expEdit},
                                                           {"mantissa", m_mantEdit},
                                                           {"long", m_longEdit}};
    int column = 0;
    for (const auto &[caption, field] : fields) {
        grid->addWidget(new QLabel(caption, box), 0, column);
        grid->addWidget(field, 1, column++);
    }
    // Enter in a field and leaving it both take its text.
    connect(m_floatEdit, &QLineEdit::editingFinished, this, &TCalc::FloatEditChange);
    // Setting a field's text in code does not emit editingFinished, so refresh can fill these
    // fields without calling the handlers again.
    connect(m_expEdit, &QLineEdit::editingFinished, this, &TCalc::ExpEditExit);
    connect(m_mantEdit, &QLineEdit::editingFinished, this, &TCalc::MantEditExit);
    connect(m_longEdit, &QLineEdit::editingFinished, this, &TCalc::LongEditExit);
}

// The common path of the handlers that change the engine. The refresh comes after guardedCall has
// returned, so the window shows what the engine holds then, and a typed text is replaced by the
// engine's own form of it.
template <typename F>
void TCalc::guarded(F &&action)
{
    guardedCall(std::forward<F>(action));
    refresh();
}

// Copies the engine's state into the widgets and never the other way. All five single fields are
// rewritten together, so a change to one shows in the others.
void TCalc::refresh()
{
    m_floatRes->setText(text(m_engine.FloatResult()));
    m_decResult->setText(text(m_engine.DecResult()));
    m_hexRes->setText(text(m_engine.HexResult()));
    m_binResult->setText(text(m_engine.BinResult()));
    m_inputFld->setText(text(m_engine.InputText()));
    m_inpForm->setText(text(m_engine.InputFormName()));
    m_modeDisplay->setText(CalcOpName(m_engine.PendingOp()));
    // The ADD that choosing float arms is drawn down while it is pending.
    Button("ADD")->setDown(m_engine.Mode() == CalcMode::Float &&
                           m_engine.PendingOp() == CalcOp::Add);
    const SingleView &single = m_engine.Single();
    m_floatEdit->setText(text(single.Float));
    m_signEdit->setText(text(single.Sign));
    m_expEdit->setText(text(single.Exp));
    m_mantEdit->setText(text(single.Mant));
    m_longEdit->setText(text(single.Long));
    // LastDigit is the highest digit the current input accepts: 9 leaves 0 to 9 enabled, and 1
    // leaves only 0 and 1.
    const CalcKeys keys = m_engine.EnabledKeys();
    for (int d = 0; d < 16; ++d)
        DigitBtn(d)->setEnabled(d <= keys.LastDigit);
    Button(".")->setEnabled(keys.Point);
    // Button gives null for an unknown caption and the result is used untested, so every entry of
    // bitwiseButtons must be the caption of a key made in createKeys.
    for (const char *caption : bitwiseButtons)
        Button(caption)->setEnabled(keys.Bitwise);
}

QPushButton *TCalc::DigitBtn(int digit) const
{
    if (digit < 0 || digit > 15)
        return nullptr;
    return Button(std::string(1, "0123456789ABCDEF"[digit]));
}

// Searches with find, because the map's index operator would add an empty entry for an unknown
// caption.
QPushButton *TCalc::Button(const std::string &caption) const
{
    const auto it = m_buttons.find(caption);
    return it == m_buttons.end() ? nullptr : it->second;
}

void TCalc::showEvent(QShowEvent *event)
{
    // The base class handles the event first; FormShow then runs at each showing, not only the
    // first.
    QDialog::showEvent(event);
    FormShow();
}

bool TCalc::eventFilter(QObject *watched, QEvent *event)
{
    // The press is consumed, so the line edit never sees it. Qt reports the second press of a
    // double click as another event type, so a double click toggles the sign once.
    if (watched == m_signEdit && event->type() == QEvent::MouseButtonPress) {
        SignEditClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TCalc::FormShow()
{
    // Size and format go to the engine before the test for a cleared state below, so a clearing
    // happens with both already set.
    SizeBtnsClick(m_sizeBtns->checkedId());
    FormatBtnsClick(m_formatBtns->checkedId());
    // The editor is looked for only when the window is shown; PasteBtnClick therefore asks again
    // before inserting.
    Button("Paste to editor")->setEnabled(m_host.HaveEditor());
    // A fresh calculator starts cleared; a result of an earlier opening stays.
    if (m_engine.InWord() == 0 && m_engine.ResLong() == 0 && m_engine.ResFloat() == 0)
        ClrAllClick();
}

void TCalc::SizeBtnsClick(int item)
{
    // Also catches the -1 that checkedId returns when no button is checked.
    if (item < 0 || item > 2)
        return;
    // Needed when the method is called directly and not by a click, so that the button agrees with
    // the engine.
    m_sizeBtns->button(item)->setChecked(true);
    guarded([&] { m_engine.SetSize(static_cast<CalcSize>(item)); });
}

void TCalc::FormatBtnsClick(int item)
{
    if (item < 0 || item > 3)
        return;
    m_formatBtns->button(item)->setChecked(true);
    guarded([&] { m_engine.SetMode(formatModes[item]); });
}

void TCalc::BtnFClick(int digit)
{
    guarded([&] { m_engine.Digit(digit); });
}

void TCalc::BtnPointClick()
{
    guarded([&] { m_engine.Point(); });
}

void TCalc::BtnClearClick()
{
    guarded([&] { m_engine.ClearChar(); });
}

void TCalc::ClrAllClick()
{
    guarded([&] { m_engine.ClearAll(); });
}

void TCalc::EnterBtnClick()
{
    guarded([&] { m_engine.Enter(); });
}

void TCalc::OperationClick(CalcOp op)
{
    // The chosen operation shows in the mode label, because refresh reads PendingOp afterwards.
    guarded([&] { m_engine.Operation(op); });
}

void TCalc::BtnNegClick()
{
    guarded([&] { m_engine.Neg(); });
}

void TCalc::BtnInvClick()
{
    guarded([&] { m_engine.Not(); });
}

void TCalc::BtnSwapClick()
{
    guarded([&] { m_engine.Swap(); });
}

void TCalc::BtnSqrClick()
{
    guarded([&] { m_engine.Sqr(); });
}

void TCalc::CopyBtnClick()
{
    // Takes the result in the form of the current input, the same text that PasteBtnClick inserts,
    // and leaves the window as it is.
    QApplication::clipboard()->setText(text(m_engine.ResultOfInputForm()));
}

void TCalc::PasteBtnClick()
{
    // Calls guardedCall directly, without a refresh: the text only goes out to the host.
    guardedCall([&] {
        if (m_host.HaveEditor())
            m_host.InsertIntoEditor(m_engine.ResultOfInputForm());
    });
}

void TCalc::FloatEditChange()
{
    // Reads its own field alone; the refresh inside guarded then brings the other four into line.
    guarded([&] { m_engine.SetSingleFromText(kit::toWindows1252(m_floatEdit->text())); });
}

void TCalc::ExpEditExit()
{
    guarded([&] { m_engine.SetSingleExp(kit::toWindows1252(m_expEdit->text())); });
}

void TCalc::MantEditExit()
{
    guarded([&] { m_engine.SetSingleMant(kit::toWindows1252(m_mantEdit->text())); });
}

void TCalc::LongEditExit()
{
    guarded([&] { m_engine.SetSingleLong(kit::toWindows1252(m_longEdit->text())); });
}

void TCalc::SignEditClick()
{
    guarded([&] { m_engine.ToggleSingleSign(); });
}

} // namespace kovar
