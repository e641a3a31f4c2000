#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

// Asks where and under which label a converted file is burnt, then runs the burn.
class BurningDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BurningDialog(QWidget *parent = nullptr);

    void setFilePath(const QString &path) { m_filePath = path; }

public slots:
    void onBtnCloseClicked();
    void onBtnRefreshClicked();
    void onBtnStartClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_filePath;
    QLineEdit *m_fileEdit;
    QComboBox *m_drives;
    QComboBox *m_speeds;
    QLineEdit *m_label;
};
