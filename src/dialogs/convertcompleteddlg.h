#pragma once

#include <QDialog>

// Shown after a successful DVD conversion: open the output folder, or go on to burn the disc
// (accepted), or close.
class ConvertCompletedDlg : public QDialog
{
    Q_OBJECT
public:
    // `outputFolder` is the folder the converted file went to.
    explicit ConvertCompletedDlg(const QString &outputFolder, QWidget *parent = nullptr);

public slots:
    void onBtnOpenFolderClicked();

private:
    QString m_outputFolder;
};
