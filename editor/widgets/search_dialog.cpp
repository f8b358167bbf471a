// The find and replace dialog: controls, the flag byte and the two history lists.
#include "editor/widgets/search_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/model/dictionary.h"
#include "editor/model/editor_commands.h"
#include "platform/qt/windows1252.h"

namespace editor {

namespace {

// The bits the dialog's controls stand for (the others belong to the caller).
constexpr std::uint8_t controlBits =
    sfMatchCase | sfWholeWords | sfBackward | sfSelectionOnly | sfWholeScope;

const QColor silver(192, 192, 192);

// The style hint asks for another fixed-pitch font if Courier New is not installed. Bold is
// switched off because the dialog's own font, set in createControls, is bold.
QFont monospaceFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(false);
    return font;
}

QComboBox *historyCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert); // OKBtnClick adds, in sorted place
    // The history is offered by the list only: a completer would turn a typed "FOO" into a
    // listed "foo" (it matches without case, and so would the box when the edit ends).
    combo->setCompleter(nullptr);
    combo->setFont(monospaceFont());
    combo->setMinimumContentsLength(30);
    return combo;
}

// The Base colour in every colour group, so a disabled box shows it too.
void setBoxColor(QComboBox *combo, const QColor &color)
{
    QPalette palette = combo->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, color);
    combo->setPalette(palette);
    // The line edit inside an editable combo box is a widget of its own, so it is given the
    // palette as well.
    if (combo->lineEdit())
        combo->lineEdit()->setPalette(palette);
}

// The sort order of the history lists. Texts that CompareKeywords ranks as equal are ordered by
// their bytes, so two different spellings still have a fixed order.
bool historyLess(const QString &a, const QString &b)
{
    const std::string x = kit::toWindows1252(a);
    const std::string y = kit::toWindows1252(b);
    const int order = CompareKeywords(x, y);
    return order != 0 ? order < 0 : x < y;
}

std::vector<std::string> itemsOf(const QComboBox *combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(kit::toWindows1252(combo->itemText(i)));
    return items;
}

// Adds a text to a sorted combo box unless it is empty or already there (same spelling).
void addSorted(QComboBox *combo, const QString &text)
{
    if (text.isEmpty() || combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    // Inserts before the first item that is not less than the text. This relies on the list being
    // sorted already, which holds as long as items enter only through this function.
    int at = 0;
    while (at < combo->count() && historyLess(combo->itemText(at), text))
        ++at;
    combo->insertItem(at, text);
}

// Replaces the list but not what the user has typed. The given texts may come in any order and
// with repeats, since addSorted sorts them in and skips empty and duplicate ones.
void setItems(QComboBox *combo, const std::vector<std::string> &texts)
{
    // Clearing an editable combo box empties its edit field, and the first insertion may fill it
    // with that item, so the text is saved here and put back at the end.
    const QString edit = combo->currentText();
    combo->clear();
    for (const std::string &text : texts)
        addSorted(combo, kit::fromWindows1252(text));
    combo->setEditText(edit);
}

} // namespace

TSearchDlg::TSearchDlg(QWidget *parent) : QDialog(parent)
{
    // The order matters: createLayout arranges the widgets that createControls has made.
    createControls();
    createLayout();
    FormCreate();
}

void TSearchDlg::createControls()
{
    // Set on the dialog, the font is inherited by the controls that have none of their own; the
    // two combo boxes keep theirs.
    QFont font = this->font();
    font.setBold(true);
    font.setPointSize(8);
    setFont(font);
    setModal(true);
    setWindowTitle(QStringLiteral("Find Text"));

    FindLabel = new QLabel(QStringLiteral("Search for"), this);
    FindCombo = historyCombo(this);
    FindLabel->setBuddy(FindCombo);
    ReplLabel = new QLabel(QStringLiteral("Replace with"), this);
    ReplCombo = historyCombo(this);
    ReplLabel->setBuddy(ReplCombo);

    OptionsGroup = new QGroupBox(QStringLiteral("Options:"), this);
    CaseCheck = new QCheckBox(QStringLiteral("Case sensitive"), OptionsGroup);
    WholeWordCheck = new QCheckBox(QStringLiteral("whole words only"), OptionsGroup);
    PromptCheck = new QCheckBox(QStringLiteral("prompt replace"), OptionsGroup);

    // Radio buttons exclude each other among those with the same parent, so each pair needs its
    // own group box to be chosen independently of the others.
    DirectionGroup = new QGroupBox(QStringLiteral("Direction:"), this);
    ForwRadio = new QRadioButton(QStringLiteral("forward"), DirectionGroup);
    BackwRadio = new QRadioButton(QStringLiteral("backward"), DirectionGroup);

    AreaGroup = new QGroupBox(QStringLiteral("Area:"), this);
    AllText = new QRadioButton(QStringLiteral("global"), AreaGroup);
    HighLightRadio = new QRadioButton(QStringLiteral("highlight text"), AreaGroup);

    BeginGroup = new QGroupBox(QStringLiteral("Begin:"), this);
    CursorRadio = new QRadioButton(QStringLiteral("from cursor"), BeginGroup);
    GlobalRadio = new QRadioButton(QStringLiteral("global"), BeginGroup);

    OkBtn = new QPushButton(QStringLiteral("&Search"), this);
    // Enter triggers this button. The other two have auto-default off, so they do not take over
    // that role when they get the focus.
    OkBtn->setDefault(true);
    ReplAllBtn = new QPushButton(QStringLiteral("Replace &All"), this);
    ReplAllBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setAutoDefault(false);

    connect(OkBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(ReplAllBtn, &QPushButton::clicked, this, [this] { ReplAllBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSearchDlg::createLayout()
{
    auto column = [](QGroupBox *group, std::initializer_list<QWidget *> widgets) {
        auto *layout = new QVBoxLayout(group);
        for (QWidget *widget : widgets)
            layout->addWidget(widget);
    };
    column(OptionsGroup, {CaseCheck, WholeWordCheck, PromptCheck});
    column(DirectionGroup, {ForwRadio, BackwRadio});
    column(AreaGroup, {AllText, HighLightRadio});
    column(BeginGroup, {CursorRadio, GlobalRadio});

    auto *texts = new QGridLayout;
    texts->addWidget(FindLabel, 0, 0);
    texts->addWidget(FindCombo, 0, 1);
    texts->addWidget(ReplLabel, 1, 0);
    texts->addWidget(ReplCombo, 1, 1);

    auto *groups = new QGridLayout;
    // The options box spans both rows, beside the direction and area boxes stacked in the next
    // column.
    groups->addWidget(OptionsGroup, 0, 0, 2, 1);
    groups->addWidget(DirectionGroup, 0, 1);
    groups->addWidget(AreaGroup, 1, 1);
    groups->addWidget(BeginGroup, 0, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(ReplAllBtn);
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

// Before a caller sets any flags the dialog stands for a plain find: forward, in all the text, not
// limited to the cursor onwards.
void TSearchDlg::FormCreate() { SearchFlags = sfWholeScope; }

// Fills the controls from the public fields, the counterpart of FormClose. The caller sets
// SearchFlags, SearchString and ReplaceString before showing the dialog. The tick of PromptCheck
// is not touched here, so it stays as it was at the last showing.
void TSearchDlg::FormShow()
{
    FindCombo->setEditText(kit::fromWindows1252(SearchString));
    ReplCombo->setEditText(kit::fromWindows1252(ReplaceString));

    // This one bit turns the same dialog into either the find or the replace form: it enables the
    // replace controls and chooses the title and the button text.
    const bool replace = (SearchFlags & sfReplace) != 0;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ReplLabel, ReplAllBtn, PromptCheck, ReplCombo})
        widget->setEnabled(replace);
    // The silver background marks the box as out of use; switching back to replace restores the
    // dialog's normal Base colour.
    setBoxColor(ReplCombo, replace ? palette().color(QPalette::Active, QPalette::Base) : silver);
    setWindowTitle(replace ? QStringLiteral("Replace Text") : QStringLiteral("Find Text"));
    OkBtn->setText(replace ? QStringLiteral("&Replace") : QStringLiteral("&Search"));

    // Replace All holds for one run only. FormClose keeps this bit, so without the reset a later
    // click on the plain button would still carry it.
    SearchFlags &= static_cast<std::uint8_t>(~sfReplaceAll);

    CaseCheck->setChecked((SearchFlags & sfMatchCase) != 0);
    WholeWordCheck->setChecked((SearchFlags & sfWholeWords) != 0);
    // Each pair of radio buttons shows a single bit, so exactly one of the two is checked.
    const bool backward = (SearchFlags & sfBackward) != 0;
    BackwRadio->setChecked(backward);
    ForwRadio->setChecked(!backward);
    const bool selection = (SearchFlags & sfSelectionOnly) != 0;
    HighLightRadio->setChecked(selection);
    AllText->setChecked(!selection);
    const bool global = (SearchFlags & sfWholeScope) != 0;
    GlobalRadio->setChecked(global);
    CursorRadio->setChecked(!global);

    FindCombo->setFocus();
    // With the old text selected, the first key typed replaces it.
    if (FindCombo->lineEdit())
        FindCombo->lineEdit()->selectAll();
}

// Reads the controls back into the public fields. It runs from done() for a cancelled dialog too,
// so the fields change even then and the caller must go by the dialog's result.
void TSearchDlg::FormClose()
{
    // Starts from the bits that no control stands for, so sfReplace and sfReplaceAll survive. The
    // control bits begin at zero and are set again only where a control is checked: an unticked
    // WholeWordCheck thus drops sfWholeWords.
    std::uint8_t flags = SearchFlags & static_cast<std::uint8_t>(~controlBits);
    if (CaseCheck->isChecked())
        flags |= sfMatchCase;
    if (WholeWordCheck->isChecked())
        flags |= sfWholeWords;
    if (BackwRadio->isChecked())
        flags |= sfBackward;
    if (HighLightRadio->isChecked())
        flags |= sfSelectionOnly;
    if (GlobalRadio->isChecked())
        flags |= sfWholeScope;
    SearchFlags = flags;
    PromptOnReplace = PromptCheck->isChecked();
    SearchString = kit::toWindows1252(FindCombo->currentText());
    ReplaceString = kit::toWindows1252(ReplCombo->currentText());
}

// Puts the current text into its list at the sorted place. An empty or already listed text adds
// nothing.
void TSearchDlg::addToHistory(QComboBox *combo)
{
    const QString text = combo->currentText();
    addSorted(combo, text);
    combo->setEditText(text); // an insertion may move the current item
}

// The texts join the history only here, so a cancelled dialog leaves the lists as they were. In
// the find form the replace box is disabled and its text is not recorded.
void TSearchDlg::OKBtnClick()
{
    addToHistory(FindCombo);
    if ((SearchFlags & sfReplace) != 0)
        addToHistory(ReplCombo);
    accept();
}

void TSearchDlg::ReplAllBtnClick()
{
    // Set before the dialog closes, so that FormClose carries the bit over into the final flags.
    SearchFlags |= sfReplaceAll;
    OKBtnClick();
}

// Both accept() and reject() end here, which makes it the one place to collect the input. The
// fields must be filled before the base class finishes the dialog, as the caller may read them
// right after that.
void TSearchDlg::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// Filling the controls on each showing lets one dialog object serve many searches, with the fields
// changed in between.
void TSearchDlg::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TSearchDlg::keyPressEvent(QKeyEvent *event)
{
    // F1 goes out as a signal with the dialog's help context and is not passed on to the base
    // class.
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

std::vector<std::string> TSearchDlg::SearchHistory() const { return itemsOf(FindCombo); }

void TSearchDlg::SetSearchHistory(const std::vector<std::string> &texts)
{
    setItems(FindCombo, texts);
}

std::vector<std::string> TSearchDlg::ReplaceHistory() const { return itemsOf(ReplCombo); }

void TSearchDlg::SetReplaceHistory(const std::vector<std::string> &texts)
{
    setItems(ReplCombo, texts);
}

void TSearchDlg::ClearHistory()
{
    // An empty list removes the entries, while setItems keeps the text standing in each edit
    // field.
    setItems(FindCombo, {});
    setItems(ReplCombo, {});
}

} // namespace editor
