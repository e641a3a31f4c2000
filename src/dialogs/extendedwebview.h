#pragma once

#include <QUrl>
#include <QWebEngineView>

// The capture dialog's web view. Pages may not open windows: a pop-up or a link to a new window
// shows the publisher's page in the user's browser instead, once per view, so a page that keeps
// asking cannot flood the browser.
class ExtendedWebView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit ExtendedWebView(QWidget *parent = nullptr);

    // The page opened in the browser for a window request.
    static QUrl externalPage();
    int windowRequests() const { return m_windowRequests; }

protected:
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;

private:
    int m_windowRequests = 0;
};
