/*
 * Frameless dialog that asks for a new name. setName() stores the starting text, and showEvent
 * copies it into the field, selected so that typing replaces it. OK, Return and Enter in the field
 * copy the field into m_name and accept. Cancel rejects without touching m_name, so name() then
 * still returns what setName() gave.
 */
#include "dialogs/videorenamedlg.h"

#include "dialogs/dialogchrome.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VideoRenameDlg::VideoRenameDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_nameEdit(new QLineEdit(this))
{
    auto *label = new QLabel(tr("new name:"), this);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(m_nameEdit);
    m_nameEdit->setAccessibleName(label->text());
    // The filter sees Return and Enter before the line edit does, so they accept through the same
    // path as OK.
    m_nameEdit->installEventFilter(this);

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &VideoRenameDlg::onBtnOkClicked);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAccessibleName(cancel->text());
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QVBoxLayout *body = DialogChrome::install(this, tr("Rename"), buttons);
    body->addWidget(label);
    body->addWidget(m_nameEdit);
    body->addStretch();
    setFixedSize(360, 170);
}

void VideoRenameDlg::onBtnOkClicked()
{
    m_name = m_nameEdit->text();
    accept();
}

void VideoRenameDlg::showEvent(QShowEvent *event)
{
    // Runs on every show, so a reused dialog starts from the last name set or accepted, not from
    // stale field text.
    m_nameEdit->setText(m_name);
    m_nameEdit->selectAll();
    m_nameEdit->setFocus();
    QDialog::showEvent(event);
}

bool VideoRenameDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nameEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onBtnOkClicked();
            // Consuming the key keeps it from also reaching the dialog's default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
