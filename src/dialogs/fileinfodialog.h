#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// Shows what the engine reported about a list item's file, as plain text.
class FileInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FileInfoDialog(QWidget *parent = nullptr);

    void setInfoText(const QString &text) { m_infoText = text; }
    QString infoText() const { return m_infoText; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_infoText;
    QPlainTextEdit *m_textEdit;
};
