/*
 * Edits the keyboard macros of one language and keeps two copies of the rows: m_table, which
 * storing changes, and m_working, the rows as last loaded or registered. LoadMacros fills both,
 * StoreMacroItem moves the two input fields into m_table alone, and SaveMacros writes the file and
 * registers changed rows. Leaving a row, saving all and closing first go through askItemChanged,
 * so that an edit still in the fields is asked about. While m_filling is set, changes made by the
 * code are not taken for the user's.
 */
#include "ide/utility/qt/macro_edit.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "ide/shared/help_context.h"
#include "ide/tools/tools_state.h"
#include "ide/utility/qt/guarded_call.h"
#include "ide/utility/qt/hot_key_edit.h"
#include "platform/message_box.h"
#include "platform/qt/windows1252.h"

namespace kovar {
namespace {

constexpr int maxTypedText = 80; // characters the text field takes from the keyboard
// Bytes of a row's text kept in m_shownText for noticing an edit. MacroTextExit cuts the field's
// text to the same length, so an untouched text of 300 bytes still compares equal.
constexpr std::size_t shownTextSize = 256;

// Grid and text field show line breaks as LF; the rows keep CR LF.
QString shownText(const std::string &text)
{
    QString s = kit::fromWindows1252(text);
    s.replace("\r\n", "\n");
    return s;
}

// CRs are dropped and each LF becomes CR LF: "a\nb" gives "a\r\nb", and a text that already has CR
// LF comes out unchanged.
std::string rowText(const QString &shown)
{
    std::string bytes = kit::toWindows1252(shown);
    std::string text;
    for (char c : bytes) {
        if (c == '\n')
            text += "\r\n";
        else if (c != '\r')
            text += c;
    }
    return text;
}

bool askSave(const char *question)
{
    kit::beep();
    return kit::messageBox(question, "Kovar32", kit::MsgButtons::YesNo, kit::MsgIcon::Question) ==
           kit::MsgAnswer::Yes;
}

// "Duplicate Hotkey defined!" for each key the editor or an earlier row already has.
void tellDuplicates(const std::vector<std::string> &hotKeys)
{
    for (const std::string &hotKey : hotKeys)
        kit::messageBox("Duplicate Hotkey defined!\r" + hotKey, "Kovar32", kit::MsgButtons::Ok,
                        kit::MsgIcon::Error);
}

} // namespace

TMacroEdit::TMacroEdit(const ToolsState &tools, editor::TCommandProcessor &processor,
                       QWidget *parent)
    : QDialog(parent), m_tools(tools), m_processor(processor)
{
    setWindowTitle("Kovar32 Macro Editor []");
    setProperty(helpTopicProperty, QStringLiteral("macros")); // the help page F1 shows
    setModal(true);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto *layout = new QGridLayout(this);

    m_grid = new QTableWidget(macroRows, 2, this);
    m_grid->setHorizontalHeaderLabels({"keys", "macro"});
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 158);
    m_grid->setColumnWidth(1, 280);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->setMinimumSize(158 + 280 + 24, 240);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFont(fixed);
    // fillGrid and StoreMacroItem use item() without a check for null, so each cell needs its item
    // from the start.
    for (int r = 0; r < macroRows; ++r)
        for (int c = 0; c < 2; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem);
    // Grid rows count from 0, table rows from 1. A row of -1 means that no cell is current, and
    // m_filling hides the selection fillGrid makes itself.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            guardedCall([&] { MacroTableSelectCell(row + 1); });
    });
    layout->addWidget(m_grid, 0, 0, 1, 3);

    layout->addWidget(new QLabel("select HotKey", this), 1, 0);
    m_hotKeyEdit = new THotKeyEdit(this);
    layout->addWidget(m_hotKeyEdit, 1, 1, 1, 2);
    connect(m_hotKeyEdit, &THotKeyEdit::Entered, this, &TMacroEdit::HotKeyEditEnter);
    connect(m_hotKeyEdit, &THotKeyEdit::Exited, this, &TMacroEdit::HotKeyEditExit);

    m_macroText = new QPlainTextEdit(this);
    m_macroText->setFont(fixed);
    m_macroText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_macroText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text field has no signal for losing the focus, so eventFilter watches for it and calls
    // MacroTextExit.
    m_macroText->installEventFilter(this);
    m_macroText->setMaximumHeight(110);
    connect(m_macroText, &QPlainTextEdit::textChanged, this, &TMacroEdit::limitMacroText);
    layout->addWidget(m_macroText, 2, 0, 1, 3);

    m_itemStoreBtn = new QPushButton("store item", this);
    m_saveAllBtn = new QPushButton("save all", this);
    auto *closeBtn = new QPushButton("close", this);
    for (QPushButton *b : {m_itemStoreBtn, m_saveAllBtn, closeBtn})
        b->setAutoDefault(false);
    layout->addWidget(m_itemStoreBtn, 3, 0);
    layout->addWidget(m_saveAllBtn, 3, 1);
    layout->addWidget(closeBtn, 3, 2);
    connect(m_itemStoreBtn, &QPushButton::clicked, this,
            [this] { guardedCall([&] { StoreMacroItem(); }); });
    connect(m_saveAllBtn, &QPushButton::clicked, this,
            [this] { guardedCall([&] { SaveAllBtnClick(); }); });
    // accept() ends in done(), as do Esc and the title bar's close button, so these ways out all
    // pass through FormClose.
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// Answers from m_table, so a stored row counts even before it is saved. That is why dropStoredRows
// must take back rows the user refuses to save.
const std::string &TMacroEdit::TextOfCommand(std::uint16_t command) const
{
    return m_table.TextOfCommand(command);
}

void TMacroEdit::LoadMacros()
{
    tellDuplicates(m_table.LoadMacros(m_tools.LanguageName, m_processor));
    m_working = m_table;
    m_itemChanged = false;
    m_hotKeysChanged = false;
    // Set before fillGrid, which makes this row the current one in the grid.
    m_currentRow = 1;
    fillGrid();
    showRow(1);
}

bool TMacroEdit::SaveMacros()
{
    if (!m_table.SaveMacros(m_tools.LanguageName)) {
        // Nothing was saved: the stored rows stay stored and the keys that work stay those of
        // the file, so a later save can try again.
        kit::messageBox("Cannot write " + TMacroTable::FilePath(m_tools.LanguageName), "",
                        kit::MsgButtons::Ok, kit::MsgIcon::Error);
        return false;
    }
    // Saved macros work at once: the stored rows' keys replace those registered before.
    if (m_hotKeysChanged && !m_tools.LanguageName.empty()) {
        tellDuplicates(m_table.RegisterHotKeys(m_processor));
        m_working = m_table;
    }
    m_itemChanged = false;
    m_hotKeysChanged = false;
    return true;
}

void TMacroEdit::dropStoredRows()
{
    // The grid still shows the dropped rows after this; FormShow loads the file and fills it again
    // at the next showing.
    m_table = m_working;
    m_hotKeysChanged = false;
}

void TMacroEdit::fillGrid()
{
    m_filling = true;
    for (int r = 1; r <= macroRows; ++r) {
        const MacroItem &item = m_table.Row(r);
        m_grid->item(r - 1, 0)->setText(QString::fromStdString(item.HotKey));
        m_grid->item(r - 1, 1)->setText(shownText(item.Text));
    }
    m_grid->setCurrentCell(m_currentRow - 1, 0);
    m_filling = false;
}

void TMacroEdit::showRow(int row)
{
    // Keeps limitMacroText from refusing a long text from the file. It still records that text as
    // the one later changes are measured against.
    m_filling = true;
    const MacroItem &item = m_table.Row(row);
    m_macroText->clear();
    m_hotKeyEdit->SetHotKeyText(item.HotKey);
    m_macroText->setPlainText(shownText(item.Text));
    m_shownText = item.Text.substr(0, std::min(item.Text.size(), shownTextSize));
    m_filling = false;
}

void TMacroEdit::StoreMacroItem()
{
    m_itemChanged = false;
    MacroItem item;
    item.HotKey = m_hotKeyEdit->HotKeyText();
    item.Text = rowText(m_macroText->toPlainText());
    m_table.SetRow(m_currentRow, item);
    m_shownText = item.Text.substr(0, std::min(item.Text.size(), shownTextSize));
    m_filling = true;
    m_grid->item(m_currentRow - 1, 0)->setText(QString::fromStdString(item.HotKey));
    m_grid->item(m_currentRow - 1, 1)->setText(shownText(item.Text));
    m_filling = false;
    // Set for a new text as well as for a new key: in both cases m_table now differs from the rows
    // in m_working.
    m_hotKeysChanged = true;
}

// Returns whether there was a change, not whether it was stored: the answer No gives true as well.
// After No the table keeps the old row and the flag stays set.
bool TMacroEdit::askItemChanged()
{
    // A change not yet noticed by leaving a field counts as well.
    MacroTextExit();
    if (m_hotKeyEdit->HotKeyText() != m_table.Row(m_currentRow).HotKey)
        m_itemChanged = true;
    if (!m_itemChanged)
        return false;
    if (askSave("Item changed! Save it?"))
        StoreMacroItem();
    return true;
}

void TMacroEdit::MacroTableSelectCell(int row)
{
    if (row < 1 || row > macroRows)
        return;
    // Must come before m_currentRow moves, because Yes stores the fields into the row being left.
    // On the way from row 3 to row 5 the edit lands in row 3, and only then is row 5 shown.
    askItemChanged();
    m_itemChanged = false;
    m_currentRow = row;
    showRow(row);
}

void TMacroEdit::MacroTextExit()
{
    std::string text = rowText(m_macroText->toPlainText());
    if (text.size() > shownTextSize)
        text.resize(shownTextSize);
    if (text != m_shownText)
        m_itemChanged = true;
}

// Remembers the key for HotKeyEditExit, which compares only the keys at entry and exit: pressing
// another key and then the old one again sets no flag.
void TMacroEdit::HotKeyEditEnter() { m_oldHotKey = m_hotKeyEdit->HotKey(); }

void TMacroEdit::HotKeyEditExit()
{
    if (!(m_hotKeyEdit->HotKey() == m_oldHotKey))
        m_itemChanged = true;
}

void TMacroEdit::SaveAllBtnClick()
{
    // No keeps the edit out of the table, yet the rows stored earlier are still written.
    askItemChanged();
    SaveMacros();
}

void TMacroEdit::FormShow()
{
    LoadMacros();
    std::string language = m_tools.LanguageName;
    // Only the last extension is cut, and only from the copy for the title: "a.b.c" shows as
    // "a.b", and a name without a dot stays whole.
    const auto dot = language.rfind('.');
    if (dot != std::string::npos)
        language.resize(dot);
    setWindowTitle("Kovar32 Macro Editor [" + kit::fromWindows1252(language) + "]");
}

bool TMacroEdit::FormClose()
{
    // Asked first, since Yes stores the row and sets m_hotKeysChanged, which then brings up the
    // second question.
    askItemChanged();
    if (m_hotKeysChanged) {
        if (askSave("HotKeys changed! Save it?"))
            return SaveMacros();
        dropStoredRows(); // the keys that work insert the texts saved with them
    } else {
        // Nothing stored: the file is written as it was read; a failure there loses nothing.
        m_table.SaveMacros(m_tools.LanguageName);
    }
    return true;
}

void TMacroEdit::done(int result)
{
    // Stays true if FormClose throws, so the dialog still closes after the message. Only a save
    // reported as failed holds it open.
    bool close = true;
    guardedCall([&] { close = FormClose(); });
    // A save that failed keeps the dialog open with its stored rows.
    if (close)
        QDialog::done(result);
}

void TMacroEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    guardedCall([&] { FormShow(); });
}

bool TMacroEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_macroText && event->type() == QEvent::FocusOut)
        MacroTextExit();
    return QDialog::eventFilter(watched, event);
}

// Compares the text after each change with the one before and puts the old one back if it grew
// past the limit. Pasting 30 characters behind 60 would give 90, so the whole paste is refused and
// 60 remain. A text of 100 from the file may shrink to 99, but cannot be typed back to 100.
void TMacroEdit::limitMacroText()
{
    QString &before = m_typedBefore;
    const QString now = m_macroText->toPlainText();
    // Typing stops at 80 characters; a longer text from the file stays as it is.
    if (!m_filling && now.size() > maxTypedText && now.size() > before.size()) {
        // Putting the text back emits textChanged again; with the flag set, the nested call only
        // records the text.
        m_filling = true;
        m_macroText->setPlainText(before);
        // setPlainText leaves the cursor at the start of the text.
        m_macroText->moveCursor(QTextCursor::End);
        m_filling = false;
        return;
    }
    before = now;
}

} // namespace kovar
