/*
 * Gives a frameless dialog the program's look. When an enhancer can be created, it paints a
 * background image and makes the title band draggable. It also applies a focus style sheet and
 * builds a vertical layout of title band, body and button band. Callers pass their button row and
 * fill the returned body layout.
 */
#include "dialogs/dialogchrome.h"

#include "Widgets/stylesheets.h"
#include "Widgets/widgetenhancer.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// These band heights and the side border width serve both the background's margins and the layout,
// so the widgets line up with the painted image.
constexpr int TitleBand = 35;
constexpr int ButtonBand = 54;
constexpr int SideBorder = 7;
} // namespace

QVBoxLayout *DialogChrome::install(QDialog *dialog, const QString &title, QBoxLayout *buttons)
{
    // When create returns null, the background and drag band are skipped, but the layout is still
    // built.
    if (WidgetEnhancer *enhancer = WidgetEnhancer::create(dialog, true, false)) {
        enhancer->setBackground(QStringLiteral(":/images/dialogs/dlg_bkgnd.png"), TitleBand, SideBorder,
                                ButtonBand, SideBorder);
        enhancer->setMoveBand(TitleBand);
    }
    dialog->setWindowTitle(title);
    dialog->setStyleSheet(loadStyleSheet(QStringLiteral("focus")));

    auto *titleLabel = new QLabel(title, dialog);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto *close = new QPushButton(dialog);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(31, 20);
    // Tab focus only, so a mouse click leaves no focus highlight on the close button.
    close->setFocusPolicy(Qt::TabFocus);
    close->setToolTip(tr("Close"));
    close->setAccessibleName(close->toolTip());
    close->setStyleSheet(
        QStringLiteral("QPushButton {background: transparent; border: none; "
                       "border-image:url(:/images/dialogs/btn_close_normal.png);}"
                       "QPushButton:hover {border-image:url(:/images/dialogs/btn_close_hover.png);}"
                       "QPushButton:pressed {border-image:url(:/images/dialogs/btn_close_pressed.png);}"
                       "QPushButton:focus {background: rgba(255, 176, 46, 170); border-radius: 3px;}"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);

    auto *titleBand = new QWidget(dialog);
    titleBand->setFixedHeight(TitleBand);
    auto *titleRow = new QHBoxLayout(titleBand);
    titleRow->setContentsMargins(10, 0, 4, 0);
    titleRow->addWidget(titleLabel);
    titleRow->addStretch();
    titleRow->addWidget(close);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 8);

    auto *buttonBand = new QWidget(dialog);
    buttonBand->setFixedHeight(ButtonBand);
    // The band takes ownership of the caller's layout once it becomes the band's layout.
    buttons->setContentsMargins(12, 0, 12, 0);
    buttonBand->setLayout(buttons);

    auto *layout = new QVBoxLayout(dialog);
    // There is no top or bottom margin, so the title and button bands sit flush against the
    // painted bands.
    layout->setContentsMargins(SideBorder, 0, SideBorder, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBand);
    layout->addLayout(body, 1);
    layout->addWidget(buttonBand);
    return body;
}
