#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

// Asks which converted DVD file is burnt, where (a drive or an image file), how fast and under
// which label, then runs the burn. Opened after a DVD conversion with its file, or from the Tools
// menu with the last DVD file converted.
class BurningDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BurningDialog(QWidget *parent = nullptr);

    // The file to burn; an empty path offers the last DVD file converted.
    void setFilePath(const QString &path);
    QString filePath() const;
    // The writing speeds offered, in DVD units: 1x is 1,385 kB/s.
    static constexpr int DvdSpeedKBps = 1385;

public slots:
    void onBtnCloseClicked();
    void onBtnRefreshClicked();
    void onBtnStartClicked();
    void onBtnBrowseFileClicked();
    void onBtnBrowseImageClicked();

private:
    QLineEdit *m_fileEdit;
    QComboBox *m_drives;
    QComboBox *m_speeds;
    QLineEdit *m_label;
};
