#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

class BurnThread;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// Runs one burn and shows its two stages; tells success or failure once the burn has ended.
// While a burn runs nothing closes it: a disc half written is ruined.
class BurningProgressDlg : public QDialog
{
    Q_OBJECT
public:
    explicit BurningProgressDlg(QWidget *parent = nullptr);

    // Starts the burn (the speed is not used: the writer picks the drive's own).
    void begin(const QString &filePath, const QString &drive, const QVariant &speed, const QString &label);
    // begin() and then the dialog, modally.
    int burn(const QString &filePath, const QString &drive, const QVariant &speed, const QString &label);

    bool isBurning() const { return m_burning; }
    BurnThread *thread() const { return m_thread; }

public slots:
    void onBtnOKClicked();
    void onBtnCancelClicked();
    void onTimeout();
    void onBurnStarted();
    void onBurnFinished();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setButtonsEnabled(bool enabled);

    BurnThread *m_thread;
    QTimer *m_timer;
    QProgressBar *m_createBar;
    QProgressBar *m_burnBar;
    QLabel *m_state;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_burning = false;
};
