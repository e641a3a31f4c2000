#include "burn/burningdialog.h"

#include "burn/burningprogressdlg.h"
#include "burn/burnthread.h"
#include "config/videouserconfig.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/dialogchrome.h"
#include "platform/opticaldrives.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The volume label field of a disc holds 32 characters.
constexpr int LabelLength = 32;

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    return button;
}
} // namespace

BurningDialog::BurningDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_fileEdit(new QLineEdit(this)),
      m_drives(new QComboBox(this)), m_speeds(new QComboBox(this)), m_label(new QLineEdit(this))
{
    QPushButton *close = makeButton(this, QStringLiteral("btnClose"), tr("Close"));
    QPushButton *refresh = makeButton(this, QStringLiteral("btnRefresh"), tr("Refresh"));
    QPushButton *start = makeButton(this, QStringLiteral("btnStart"), tr("Start Burning"));
    start->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(close);
    QVBoxLayout *body = DialogChrome::install(this, tr("Burn DVD"), buttons);

    m_fileEdit->setObjectName(QStringLiteral("filepath"));
    m_fileEdit->setEnabled(false);
    m_drives->setObjectName(QStringLiteral("cbDriver"));
    // An image file path may be typed instead of a drive.
    m_drives->setEditable(true);
    m_drives->setInsertPolicy(QComboBox::NoInsert);
    m_speeds->setObjectName(QStringLiteral("cbspeed"));
    m_speeds->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")});
    m_label->setObjectName(QStringLiteral("diskLabel"));
    m_label->setMaxLength(LabelLength);
    m_label->setText(QStringLiteral("DISC(Video_DVD)"));

    auto *form = new QFormLayout;
    form->setHorizontalSpacing(10);
    const auto addRow = [this, form](const QString &text, QWidget *field) {
        auto *label = new QLabel(text, this);
        label->setBuddy(field);
        field->setAccessibleName(text);
        form->addRow(label, field);
    };
    addRow(tr("File:"), m_fileEdit);
    addRow(tr("Drive or image file:"), m_drives);
    m_drives->lineEdit()->setAccessibleName(m_drives->accessibleName());
    addRow(tr("Speed:"), m_speeds);
    form->addRow(QString(), new QLabel(tr("(CD 1X=176.4kb/sec)"), this));
    addRow(tr("Disc Label:"), m_label);
    body->addLayout(form);
    body->addStretch();
    setFixedSize(460, 250);

    connect(close, &QPushButton::clicked, this, &BurningDialog::onBtnCloseClicked);
    connect(refresh, &QPushButton::clicked, this, &BurningDialog::onBtnRefreshClicked);
    connect(start, &QPushButton::clicked, this, &BurningDialog::onBtnStartClicked);
    onBtnRefreshClicked();
}

void BurningDialog::showEvent(QShowEvent *event)
{
    m_fileEdit->setText(m_filePath);
    QDialog::showEvent(event);
}

void BurningDialog::onBtnCloseClicked()
{
    reject();
}

void BurningDialog::onBtnRefreshClicked()
{
    m_drives->clear();
    m_drives->addItems(OpticalDrives::list());
}

void BurningDialog::onBtnStartClicked()
{
    // The disc image and the DVD folder are made first: without room for them nothing can start.
    const QString problem = BurnThread::spaceProblem(m_filePath, VideoUserConfig::instance()->tempFolder());
    if (!problem.isEmpty()) {
        AppMessageBox::warning(tr("Error"), problem);
        return;
    }
    hide();
    BurningProgressDlg progress(parentWidget());
    // The speed items carry no data: the number is their text.
    progress.burn(m_filePath, BurnThread::targetFor(m_drives->currentText()), m_speeds->currentText().toInt(),
                  m_label->text());
    accept();
}
