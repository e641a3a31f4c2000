#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLineEdit;

// Reports what a line edit holds at a slow pace (every interval while it has the focus) and
// once when the focus leaves it, so that costly previews do not follow every key.
class LineEditMonitor : public QObject
{
    Q_OBJECT
public:
    explicit LineEditMonitor(QObject *parent = nullptr);

    void setLineEdit(QLineEdit *edit);
    void setInterval(int ms);
    void start();

signals:
    void textChanged(const QString &text, QLineEdit *edit = nullptr);

public slots:
    void timeout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();

    QPointer<QLineEdit> m_edit;
    QString m_lastText;
    QTimer m_timer;
};
