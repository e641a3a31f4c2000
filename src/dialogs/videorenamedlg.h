#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// Asks for a new display name of a list item. Return or Enter in the field accepts at once.
class VideoRenameDlg : public QDialog
{
    Q_OBJECT
public:
    explicit VideoRenameDlg(QWidget *parent = nullptr);

    void setName(const QString &name) { m_name = name; }
    // The text of the field when the dialog was accepted; any text, empty included.
    QString name() const { return m_name; }

public slots:
    void onBtnOkClicked();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_name;
    QLineEdit *m_nameEdit;
};
