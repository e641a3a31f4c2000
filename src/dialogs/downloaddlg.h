#pragma once

#include <QDialog>
#include <QString>

class CaptureRequestInterceptor;
class ExtendedWebView;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class SnifferThread;

// Captures the video a web page plays: the page opens in the dialog's own web view, which tells
// the capture engine what the page requests; the engine saves the video into the download
// folder. It runs in the capture program, which hands the saved file to the window's list.
class DownloadDlg : public QDialog
{
    Q_OBJECT
public:
    explicit DownloadDlg(QWidget *parent = nullptr);
    // Stops and waits for a running capture; the page stops reporting before the engine goes.
    ~DownloadDlg() override;

    SnifferThread *thread() const { return m_thread; }
    ExtendedWebView *webView() const { return m_webView; }
    bool isCapturing() const;
    // The file the capture saved; empty until one has.
    QString savedFile() const { return m_savedFile; }

signals:
    void fileSaved(const QString &path);

public slots:
    void onBtnExitClicked();
    void onBtnStartClicked();
    void onTimerout();
    void onThreadStarted();
    void onThreadFinished();
    // Closing in any way (the close button, Escape, the window) stops a capture and waits for it.
    void reject() override;

private:
    void stopCapture();
    void leavePage();
    void showFolder(const QString &folder);

    QTimer *m_timer;
    SnifferThread *m_thread;
    QLineEdit *m_editAddress;
    QPushButton *m_btnStart;
    ExtendedWebView *m_webView;
    CaptureRequestInterceptor *m_interceptor;
    QProgressBar *m_progressBar;
    QLabel *m_lbFolder;
    QString m_savedFile;
    bool m_closing = false;
};
