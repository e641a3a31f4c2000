/*
 * Builds a frameless completion dialog on the shared chrome: three buttons in the bottom band, and
 * a picture with a bold message in the body. Burn DVD accepts. Close and the chrome's close button
 * reject. Open Folder opens the folder and then rejects, so only a burn request returns Accepted.
 */
#include "dialogs/convertcompleteddlg.h"

#include "Widgets/scaledartwork.h"
#include "dialogs/dialogchrome.h"
#include "platform/folderopener.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConvertCompletedDlg::ConvertCompletedDlg(const QString &outputFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_outputFolder(outputFolder)
{
    setObjectName(QStringLiteral("convertCompletedDlg"));
    auto *open = new QPushButton(tr("Open Folder"), this);
    auto *burn = new QPushButton(tr("Burn DVD"), this);
    auto *close = new QPushButton(tr("Close"), this);
    // Burn is the default, so Enter goes on to burning.
    burn->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addStretch();
    buttons->addWidget(burn);
    buttons->addWidget(close);
    for (QPushButton *button : {open, burn, close})
        button->setAccessibleName(button->text());
    QVBoxLayout *body = DialogChrome::install(this, tr("Conversion Completed"), buttons);

    auto *icon = new QLabel(this);
    icon->setPixmap(
        ScaledArtwork::pixmap(QStringLiteral(":/images/dialogs/convert_done.png"), devicePixelRatioF()));
    auto *text = new QLabel(tr("Conversion is completed!"), this);
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold; color: #17304f;"));
    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    // Stretch factor 1 gives the text all spare width, and the icon keeps its picture's width.
    row->addWidget(text, 1);
    // The stretches above and below centre the row vertically in the body.
    body->addStretch();
    body->addLayout(row);
    body->addStretch();

    connect(open, &QPushButton::clicked, this, &ConvertCompletedDlg::onBtnOpenFolderClicked);
    connect(burn, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A fixed size stops the layout from growing or shrinking the dialog.
    setFixedSize(380, 190);
}

void ConvertCompletedDlg::onBtnOpenFolderClicked()
{
    FolderOpener::openFolder(m_outputFolder);
    reject();
}
