/*
 * Shows the nine editor look values and the eight option boxes, which take two separate paths.
 * Font size and colours collect in m_values: the size radios, the colour buttons and "default"
 * change it through setters that end in updateSamples, and nothing here passes it on to the host.
 * The check boxes write straight into the caller's options and then, for some of them, notify the
 * host. The widgets must exist before the first setter runs, so the constructor builds them all
 * first and applies the defaults last.
 */
#include "ide/utility/qt/option_dlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

#include "ide/shared/help_context.h"
#include "ide/utility/qt/guarded_call.h"
#include "ide/utility/utility_host.h"

namespace kovar {
namespace {

// The lowest byte is red and the third is blue, the reverse of the usual RRGGBB order: 0xFF8000
// gives red 0, green 128, blue 255. Bits above the third byte are ignored.
QColor colorOf(std::int32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Inverse of colorOf: red 0, green 128, blue 255 gives 0xFF8000 again. Alpha is dropped.
std::int32_t bgrOf(const QColor &c) { return c.red() | c.green() << 8 | c.blue() << 16; }

// The platform's colour dialog with solid colours only.
bool pickColor(std::int32_t current, std::int32_t &chosen, QWidget *parent)
{
    const QColor c = QColorDialog::getColor(colorOf(current), parent, "Color");
    // A cancelled dialog yields an invalid colour; chosen is then left untouched and the caller
    // must not use it.
    if (!c.isValid())
        return false;
    chosen = bgrOf(c);
    return true;
}

// The index ties several tables together: these texts, sampleHelp, the button rows in
// createSamples and the looks in updateSamples must all keep the same order.
constexpr const char *sampleTexts[] = {"  Normal Text", "  Highlight Text", "  Error Text",
                                       "  (* Comment Text *)", "  'String Text'"};
// Help contexts: the five samples, the main panel, the group "Text basics".
constexpr int sampleHelp[] = {181, 182, 183, 184, 198};
constexpr int mainPanelHelp = 180;
constexpr int textBasicsHelp = 188;

} // namespace

TOptionDlg::TOptionDlg(DiverseOptions &options, UtilityHost &host, QWidget *parent)
    : QDialog(parent), m_options(options), m_host(host), m_picker(&pickColor)
{
    setWindowTitle("Editor General Options");
    setProperty(helpTopicProperty, QStringLiteral("options")); // the help page F1 shows
    setModal(true);
    auto *layout = new QGridLayout(this);

    m_mainPanel = new QWidget(this);
    m_mainPanel->setAutoFillBackground(true);
    m_mainPanel->setProperty(helpContextProperty, mainPanelHelp);
    // Fills m_samples, which updateSamples dereferences without a check, so this has to come
    // before the first setter call below.
    createSamples(m_mainPanel);
    layout->addWidget(m_mainPanel, 0, 0, 2, 1);

    auto *basics = new QGroupBox("Text basics", this);
    m_textBasics = basics;
    basics->installEventFilter(this);
    basics->setProperty(helpContextProperty, textBasicsHelp);
    auto *basicsLayout = new QVBoxLayout(basics);
    const char *sizeCaptions[] = {"  8 pts", "  9 pts", "10 pts", "11 pts", "12 pts"};
    for (int i = 0; i < 5; ++i) {
        m_fontChks[static_cast<std::size_t>(i)] = new QRadioButton(sizeCaptions[i], basics);
        basicsLayout->addWidget(m_fontChks[static_cast<std::size_t>(i)]);
        // Button i stands for size minFontSize + i, so the third one (i = 2) sets 10 points.
        // clicked is used rather than toggled because SetFontSize itself checks the button, and
        // that must not call back into it.
        connect(m_fontChks[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { SetFontSize(minFontSize + i); });
    }
    layout->addWidget(basics, 0, 1);

    createChecks();
    auto *operating = new QGroupBox("operating options", this);
    auto *opLayout = new QVBoxLayout(operating);
    // createChecks made the boxes as children of the dialog; here they move into the group box, in
    // the order they are shown.
    for (QCheckBox *box : {m_autoindentChk, m_createbackupChk, m_autosaveChk, m_saveWindowposChk,
                           m_scrollCaretChk, m_showhintsChk, m_funcsMouseChk, m_funcsCaretChk}) {
        box->setParent(operating);
        opLayout->addWidget(box);
    }
    layout->addWidget(operating, 1, 1);

    auto *buttons = new QHBoxLayout;
    auto *standardBtn = new QPushButton("default", this);
    m_okBtn = new QPushButton("OK", this);
    m_cancelBtn = new QPushButton("&cancel", this);
    m_okBtn->setDefault(true);
    buttons->addWidget(standardBtn);
    buttons->addStretch();
    buttons->addWidget(m_okBtn);
    buttons->addWidget(m_cancelBtn);
    layout->addLayout(buttons, 2, 0, 1, 2);
    connect(standardBtn, &QPushButton::clicked, this, &TOptionDlg::StandardBtnClick);
    connect(m_okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // FormCreate: the defaults through the setters.
    m_values.FontSize = 0;
    // With the size set to 0 just before, the default size counts as a change. Otherwise
    // SetFontSize would return early, since m_values already starts with the defaults, and no
    // radio button would be checked.
    StandardBtnClick();
    LoadOptions();
}

// Builds one row per text kind: the sample label, then up to two colour buttons. Comment and
// string have a null second caption and so no background button; updateSamples draws them on the
// normal text background.
void TOptionDlg::createSamples(QWidget *panel)
{
    auto *grid = new QGridLayout(panel);
    // clang-format off
    const std::pair<const char *, ColorKind> buttons[][2] = {
        {{"Font color", ckText}, {"Back color", ckTextBack}},
        {{"Font color", ckHighLight}, {"Back color", ckHighLightBack}},
        {{"Font color", ckError}, {"Back color", ckErrLine}},
        {{"Font color", ckComment}, {nullptr, ckCount}},
        {{"Font color", ckString}, {nullptr, ckCount}},
    };
    // clang-format on
    for (int i = 0; i < 5; ++i) {
        auto *sample = new QLabel(sampleTexts[i], panel);
        sample->setAutoFillBackground(true);
        sample->setMinimumWidth(200);
        sample->installEventFilter(this);
        sample->setProperty(helpContextProperty, sampleHelp[i]);
        m_samples[static_cast<std::size_t>(i)] = sample;
        grid->addWidget(sample, i, 0);
        for (int j = 0; j < 2; ++j) {
            const auto &[caption, kind] = buttons[i][j];
            if (!caption)
                continue;
            auto *b = new QPushButton(caption, panel);
            // Keeps a focused colour button from taking over the Enter key from OK.
            b->setAutoDefault(false);
            // kind is captured by value, because the local table is gone by the time a click
            // arrives.
            connect(b, &QPushButton::clicked, this, [this, kind] { ColorBtnClick(kind); });
            grid->addWidget(b, i, 1 + j);
        }
    }
    // Catches presses on the panel area around the samples; the samples have the filter
    // themselves.
    panel->installEventFilter(this);
}

void TOptionDlg::createChecks()
{
    m_autoindentChk = new QCheckBox("Auto indent", this);
    m_createbackupChk = new QCheckBox("create Backup", this);
    m_autosaveChk = new QCheckBox("Auto save", this);
    m_saveWindowposChk = new QCheckBox("save Windowpos", this);
    m_scrollCaretChk = new QCheckBox("scroll Caret", this);
    m_showhintsChk = new QCheckBox("show Hints", this);
    m_funcsMouseChk = new QCheckBox("funcs at Mouse", this);
    m_funcsCaretChk = new QCheckBox("funcs at Caret", this);
    // The bindings below keep references into the caller's options, so that object has to outlive
    // the dialog.
    DiverseOptions &o = m_options;
    bindCheck(m_autoindentChk, o.AutoIndent, &TOptionDlg::applyToEditors);
    bindCheck(m_createbackupChk, o.CreateBackup, &TOptionDlg::applyToEditors);
    // A null follow-up means the new value is only stored and the host is not told.
    bindCheck(m_autosaveChk, o.AutoSave, nullptr);
    bindCheck(m_saveWindowposChk, o.SaveWindow, nullptr);
    bindCheck(m_scrollCaretChk, o.ScrollCaret, &TOptionDlg::applyToEditors);
    bindCheck(m_showhintsChk, o.ShowHints, &TOptionDlg::applyHints);
    bindCheck(m_funcsMouseChk, o.FuncHintsAtMouse, &TOptionDlg::funcsMouseClick);
    bindCheck(m_funcsCaretChk, o.FuncHintsAtCaret, &TOptionDlg::funcsCaretClick);
}

// The box edits the option itself; the follow-up runs only for a change by the user.
void TOptionDlg::bindCheck(QCheckBox *box, bool &option, void (TOptionDlg::*after)())
{
    // The option is written before the follow-up runs, so the host already finds the new value.
    // toggled also fires when code calls setChecked, which is what lets the two hint boxes clear
    // each other's option.
    connect(box, &QCheckBox::toggled, this, [this, &option, after](bool on) {
        option = on;
        if (after)
            guardedCall([&] { (this->*after)(); });
    });
}

// Copies the options into the boxes without any side effect: with signals blocked, no option is
// written back, the host is not notified and the two hint boxes do not switch each other off.
void TOptionDlg::LoadOptions()
{
    const DiverseOptions o = m_options;
    // clang-format off
    const std::pair<QCheckBox *, bool> boxes[] = {
        {m_autoindentChk, o.AutoIndent},     {m_createbackupChk, o.CreateBackup},
        {m_autosaveChk, o.AutoSave},         {m_saveWindowposChk, o.SaveWindow},
        {m_scrollCaretChk, o.ScrollCaret},   {m_showhintsChk, o.ShowHints},
        {m_funcsMouseChk, o.FuncHintsAtMouse}, {m_funcsCaretChk, o.FuncHintsAtCaret}};
    // clang-format on
    for (const auto &[box, on] : boxes) {
        // The earlier blocking state is kept and restored, so a caller that had already blocked
        // the box finds it still blocked.
        const bool blocked = box->blockSignals(true);
        box->setChecked(on);
        box->blockSignals(blocked);
    }
}

void TOptionDlg::applyToEditors() { m_host.ApplyEditorOptions(); }

void TOptionDlg::applyHints() { m_host.ShowHintsChanged(); }

// At most one of the two hint boxes stays on after a click. Checking this one unchecks the other,
// whose toggled signal stores false in its option and runs funcsMouseClick; that finds its box
// unchecked and stops, so the calls do not go round in a circle. Both boxes may be off.
void TOptionDlg::funcsCaretClick()
{
    if (m_funcsCaretChk->isChecked())
        m_funcsMouseChk->setChecked(false);
}

void TOptionDlg::funcsMouseClick()
{
    if (m_funcsMouseChk->isChecked())
        m_funcsCaretChk->setChecked(false);
}

void TOptionDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Picks up option changes made while the dialog was hidden. Font size and colours are not
    // reloaded; they stay as last set until the caller uses SetValues.
    LoadOptions();
}

// Turns a press of any mouse button on a sample, the panel or the "Text basics" group into a
// context help popup. The radio buttons and colour buttons have no filter, so they still work as
// buttons.
bool TOptionDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        int context = 0;
        for (std::size_t i = 0; i < m_samples.size(); ++i) {
            if (watched == m_samples[i])
                context = sampleHelp[i];
        }
        if (watched == m_mainPanel)
            context = mainPanelHelp;
        if (watched == m_textBasics)
            context = textBasicsHelp;
        // 0 means that none of the watched widgets was hit. A handled press is swallowed, so one
        // on a sample does not travel on to the panel and open a second help topic.
        if (context != 0) {
            guardedCall([&] { m_host.ContextHelpPopup(context); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QRadioButton *TOptionDlg::FontChk(int size) const
{
    // Sizes map to array slots by subtracting the minimum: 8 gives slot 0 and 12 gives slot 4.
    if (size < minFontSize || size > maxFontSize)
        return nullptr;
    return m_fontChks[static_cast<std::size_t>(size - minFontSize)];
}

QLabel *TOptionDlg::Sample(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_samples.size()))
        return nullptr;
    return m_samples[static_cast<std::size_t>(index)];
}

void TOptionDlg::SetFontSize(int size)
{
    // The range test also guarantees that FontChk below returns a button and not null.
    if (size == m_values.FontSize || size < minFontSize || size > maxFontSize)
        return;
    m_values.FontSize = size;
    FontChk(size)->setChecked(true);
    updateSamples();
}

// Common path of all colour setters and of ColorBtnClick; the member pointer selects which colour
// to replace.
void TOptionDlg::setColor(std::int32_t EditorLook::*field, std::int32_t color)
{
    m_values.*field = color;
    updateSamples();
}

void TOptionDlg::SetTextColor(std::int32_t color) { setColor(&EditorLook::TextColor, color); }

void TOptionDlg::SetTextBack(std::int32_t color) { setColor(&EditorLook::TextBack, color); }

void TOptionDlg::SetHighLightCol(std::int32_t color) { setColor(&EditorLook::HighLightCol, color); }

void TOptionDlg::SetHighLightBack(std::int32_t color)
{
    setColor(&EditorLook::HighLightBack, color);
}

void TOptionDlg::SetErrorColor(std::int32_t color) { setColor(&EditorLook::ErrorColor, color); }

void TOptionDlg::SetErrLineColor(std::int32_t color) { setColor(&EditorLook::ErrLineColor, color); }

void TOptionDlg::SetCmtColor(std::int32_t color) { setColor(&EditorLook::CmtColor, color); }

void TOptionDlg::SetStringColor(std::int32_t color) { setColor(&EditorLook::StringColor, color); }

// Each value is applied on its own: a font size outside the range is ignored and the old one
// stays, while the colours are still taken over.
void TOptionDlg::SetValues(const EditorLook &v)
{
    SetFontSize(v.FontSize);
    SetTextColor(v.TextColor);
    SetTextBack(v.TextBack);
    SetHighLightCol(v.HighLightCol);
    SetHighLightBack(v.HighLightBack);
    SetErrorColor(v.ErrorColor);
    SetErrLineColor(v.ErrLineColor);
    SetCmtColor(v.CmtColor);
    SetStringColor(v.StringColor);
}

void TOptionDlg::StandardBtnClick() { SetValues(EditorLook{}); }

void TOptionDlg::ColorBtnClick(ColorKind kind)
{
    // The colours in the order of ColorKind.
    static constexpr std::int32_t EditorLook::*fields[] = {
        &EditorLook::TextColor,     &EditorLook::TextBack,   &EditorLook::HighLightCol,
        &EditorLook::HighLightBack, &EditorLook::ErrorColor, &EditorLook::ErrLineColor,
        &EditorLook::CmtColor,      &EditorLook::StringColor};
    // Stops the build when a colour kind is added without its field, which would otherwise shift
    // or overrun the lookup.
    static_assert(std::size(fields) == ckCount);
    if (kind < 0 || kind >= ckCount || !m_picker)
        return;
    std::int32_t chosen = 0;
    // The picker starts from the current colour. If it returns false, the value and the samples
    // stay as they are.
    if (m_picker(m_values.*fields[kind], chosen, this))
        setColor(fields[kind], chosen);
}

// Repaints all samples and the panel from m_values; it stores nothing, so it can be called after
// any change.
void TOptionDlg::updateSamples()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A size below the minimum, such as the 0 set in the constructor, leaves the system font at
    // its own size.
    if (m_values.FontSize >= minFontSize)
        font.setPointSize(m_values.FontSize);
    // Font and background colour of each sample, in the order of the samples.
    // clang-format off
    const std::pair<std::int32_t, std::int32_t> looks[] = {
        {m_values.TextColor, m_values.TextBack},
        {m_values.HighLightCol, m_values.HighLightBack},
        {m_values.ErrorColor, m_values.ErrLineColor},
        {m_values.CmtColor, m_values.TextBack},
        {m_values.StringColor, m_values.TextBack}};
    // clang-format on
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        QFont f = font;
        // Index 3 is the comment sample, the only one shown in italics.
        f.setItalic(i == 3);
        m_samples[i]->setFont(f);
        // Starts from the label's own palette so that only the text and background roles change.
        QPalette p = m_samples[i]->palette();
        p.setColor(QPalette::WindowText, colorOf(looks[i].first));
        p.setColor(QPalette::Window, colorOf(looks[i].second));
        m_samples[i]->setPalette(p);
    }
    QPalette p = m_mainPanel->palette();
    // The panel takes the normal text background, so the samples appear as if on an editor page.
    p.setColor(QPalette::Window, colorOf(m_values.TextBack));
    m_mainPanel->setPalette(p);
}

} // namespace kovar
