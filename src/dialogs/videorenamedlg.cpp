#include "dialogs/videorenamedlg.h"

#include "Widgets/widgetenhancer.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Bands of the shared dialog background: title on top, buttons at the bottom.
constexpr int TitleBand = 35;
constexpr int ButtonBand = 54;
constexpr int SideBorder = 7;
} // namespace

VideoRenameDlg::VideoRenameDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_nameEdit(new QLineEdit(this))
{
    if (WidgetEnhancer *enhancer = WidgetEnhancer::create(this, true, false))
        enhancer->setBackground(QStringLiteral(":/images/dialogs/dlg_bkgnd.png"), TitleBand, SideBorder,
                                ButtonBand, SideBorder);
    setWindowTitle(tr("Rename"));
    setStyleSheet(QStringLiteral("#titleLabel {color: white; font-weight: bold;}"));

    auto *title = new QLabel(tr("Rename"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setTextFormat(Qt::PlainText);
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(31, 20);
    close->setFocusPolicy(Qt::NoFocus);
    close->setToolTip(tr("Close"));
    close->setAccessibleName(tr("Close"));
    close->setStyleSheet(
        QStringLiteral("QPushButton {border-image:url(:/images/dialogs/btn_close_normal.png);}"
                       "QPushButton:hover {border-image:url(:/images/dialogs/btn_close_hover.png);}"
                       "QPushButton:pressed {border-image:url(:/images/dialogs/btn_close_pressed.png);}"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *label = new QLabel(tr("new name:"), this);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(m_nameEdit);
    m_nameEdit->setAccessibleName(label->text());
    m_nameEdit->installEventFilter(this);

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &VideoRenameDlg::onBtnOkClicked);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *titleBand = new QWidget(this);
    titleBand->setFixedHeight(TitleBand);
    auto *titleRow = new QHBoxLayout(titleBand);
    titleRow->setContentsMargins(10, 0, 4, 0);
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(close);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 8);
    body->addWidget(label);
    body->addWidget(m_nameEdit);
    body->addStretch();

    auto *buttonBand = new QWidget(this);
    buttonBand->setFixedHeight(ButtonBand);
    auto *buttonRow = new QHBoxLayout(buttonBand);
    buttonRow->setContentsMargins(12, 0, 12, 0);
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(SideBorder, 0, SideBorder, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBand);
    layout->addLayout(body, 1);
    layout->addWidget(buttonBand);
    setFixedSize(360, 170);
}

void VideoRenameDlg::onBtnOkClicked()
{
    m_name = m_nameEdit->text();
    accept();
}

void VideoRenameDlg::showEvent(QShowEvent *event)
{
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
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
