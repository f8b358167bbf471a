// THelpViewer: the small window the help pages show in: a text browser over the kit's HTML
// help pages with Back, Contents and Close. Links stay inside the help (other schemes are not
// followed, nothing is handed to another program).
#pragma once

#include <QDialog>
#include <string>

class QTextBrowser;

namespace kovar {

class THelpViewer : public QDialog {
    Q_OBJECT

public:
    explicit THelpViewer(QWidget *parent = nullptr);

    // Shows a page (a local HTML file) of a help file, scrolled to the anchor when one is
    // given; the topic is noted for the caption.
    void ShowPage(const std::string &page, const std::string &helpFile, const std::string &topic,
                  const std::string &anchor = {});

    const std::string &LastPage() const { return m_page; }
    const std::string &LastHelpFile() const { return m_helpFile; }
    const std::string &LastTopic() const { return m_topic; }
    QTextBrowser *Browser() const { return m_browser; }

private:
    QTextBrowser *m_browser = nullptr;
    std::string m_page, m_helpFile, m_topic;
};

} // namespace kovar
