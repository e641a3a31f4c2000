#include "dialogs/fileinfodialog.h"

#include "dialogs/dialogchrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FileInfoDialog::FileInfoDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_textEdit(new QPlainTextEdit(this))
{
    auto *label = new QLabel(tr("Detailed information"), this);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(m_textEdit);
    m_textEdit->setReadOnly(true);
    m_textEdit->setAccessibleName(label->text());

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    // The window title is the visible one, which screen readers announce.
    QVBoxLayout *body = DialogChrome::install(this, tr("File Information"), buttons);
    body->addWidget(label);
    body->addWidget(m_textEdit, 1);
    // Tall enough for a film's sound and subtitle tracks, chapters and tags without scrolling.
    setFixedSize(440, 500);
}

void FileInfoDialog::showEvent(QShowEvent *event)
{
    m_textEdit->setPlainText(m_infoText);
    QDialog::showEvent(event);
}
