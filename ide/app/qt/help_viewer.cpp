/*
 * Shows local help pages in a text browser whose links are followed by the handler here. ShowPage
 * notes the page, help file and topic and loads the page; Contents later returns to that help
 * file. Links and the buttons move the browser without changing the noted values.
 */
#include "ide/app/qt/help_viewer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/dialog_frames.h"

namespace kovar {

THelpViewer::THelpViewer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Kovar32 Help"));
    setProperty(kit::resizableDialog, true); // a reading window: the user sizes it
    setModal(false);
    resize(640, 520);
    auto *layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(false);
    // Keeps the browser from navigating by itself; it still emits anchorClicked, and the handler
    // below decides.
    m_browser->setOpenLinks(false);
    layout->addWidget(m_browser, 1);
    // Only pages of the help itself are followed.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // Relative links are resolved against the current page: on /help/a.html, b.html#x becomes
        // /help/b.html#x. A web link keeps its own scheme and is ignored.
        const QUrl target = m_browser->source().resolved(url);
        if (target.isLocalFile() || target.scheme().isEmpty())
            m_browser->setSource(target);
    });

    auto *buttons = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("&Back"), this);
    auto *contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(contents, &QPushButton::clicked, this, [this] {
        if (!m_helpFile.empty())
            m_browser->setSource(QUrl::fromLocalFile(QString::fromStdString(m_helpFile)));
    });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void THelpViewer::ShowPage(const std::string &page, const std::string &helpFile,
                           const std::string &topic, const std::string &anchor)
{
    m_page = page;
    m_helpFile = helpFile;
    m_topic = topic;
    // fromLocalFile takes the whole string as a path, so an anchor joined to it with "#" would
    // become part of the file name; it is set as the fragment instead.
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(page));
    if (!anchor.empty())
        url.setFragment(QString::fromStdString(anchor));
    m_browser->setSource(url);
    setWindowTitle(QStringLiteral("Kovar32 Help - %1").arg(QString::fromStdString(topic)));
    // The viewer may already be open behind another window, hence raise after show.
    show();
    raise();
}

} // namespace kovar
