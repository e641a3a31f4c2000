/*
 * Builds a frameless About box of fixed size that shows the product's name, version and credits.
 * Its "Check for Updates" button hands the program folder to UpdateLauncher. The window has three
 * stacked parts: a title band with a close button, a body with the logo, the names and a read-only
 * credits text, and a button band. The band sizes are shared with WidgetEnhancer, which paints the
 * background and takes the title height as its move band. OK accepts the dialog and the close
 * button rejects it.
 */
#include "dialogs/aboutdialog.h"

#include "Widgets/scaledartwork.h"
#include "Widgets/stylesheets.h"
#include "Widgets/widgetenhancer.h"
#include "platform/updatelauncher.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// These are the heights in pixels of the top and bottom bands and the width of the side borders.
// Both the layout and the enhancer's background use them, so they must change together.
constexpr int TitleBand = 35;
constexpr int ButtonBand = 54;
constexpr int SideBorder = 7;

QLabel *plainLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Plain text, so any markup characters in a translated string are shown as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

// The program folder is the application's own directory until setProgramFolder replaces it.
AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_programFolder(QCoreApplication::applicationDirPath())
{
    setWindowTitle(tr("About"));
    setStyleSheet(loadStyleSheet(QStringLiteral("aboutdialog")));

    auto *exit = new QPushButton(this);
    exit->setObjectName(QStringLiteral("btnExit"));
    exit->setFixedSize(31, 20);
    // The close button takes focus from Tab only, never from a mouse click.
    exit->setFocusPolicy(Qt::TabFocus);
    exit->setToolTip(tr("Close"));
    exit->setAccessibleName(tr("Close"));

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setPixmap(ScaledArtwork::pixmap(QStringLiteral(":/images/logo.png"), devicePixelRatioF()));
    logo->setAccessibleName(tr("Tarvane Corvalis"));
    auto *product = plainLabel(tr("Tarvane Corvalis"), "lbProductTitle", this);
    auto *productLine = plainLabel(tr("Convert, preview, edit and burn your videos"), "lbProductLine", this);
    auto *information =
        plainLabel(tr("Tarvane Corvalis %1").arg(version()) + QLatin1Char('\n'), "lbInformation", this);
    auto *caption = plainLabel(tr("Version and credits:"), "lbCaption", this);

    auto *credits = new QPlainTextEdit(this);
    credits->setObjectName(QStringLiteral("textCredits"));
    credits->setReadOnly(true);
    // The credits text takes the caption's words as its accessible name, and the caption becomes
    // its buddy label.
    credits->setAccessibleName(caption->text());
    caption->setBuddy(credits);
    credits->setPlainText(
        tr("Version %1").arg(version()) + QStringLiteral("\n\n") + tr("Built with:") + QStringLiteral("\n") +
        QStringLiteral("  Qt %1\n  FFmpeg (libavformat, libavcodec, libavfilter)\n"
                       "  libmpv\n  Fontconfig\n  TinyXML-2\n  dvdauthor, genisoimage, xorriso\n\n")
            .arg(QLatin1String(qVersion())) +
        tr("Made by the Tarvane Corvalis developers."));

    auto *legal = plainLabel(tr("Copyright (C) Tarvane Software. All rights reserved."), "lbLegal", this);
    legal->setWordWrap(true);

    auto *checkForUpdates = new QPushButton(tr("Check for Updates"), this);
    checkForUpdates->setObjectName(QStringLiteral("btnCheckForUpdates"));
    checkForUpdates->setAccessibleName(checkForUpdates->text());
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(checkForUpdates, &QPushButton::clicked, this, &AboutDialog::onCheckForUpdate);
    // When create gives no enhancer, the dialog has no painted background and no move band, but
    // the layout stays the same.
    if (WidgetEnhancer *enhancer = WidgetEnhancer::create(this, true, false)) {
        enhancer->setBackground(QStringLiteral(":/images/dialogs/about_dlg_bkgnd.png"), TitleBand, SideBorder,
                                ButtonBand, SideBorder);
        enhancer->setMoveBand(TitleBand);
    }

    auto *titleBand = new QWidget(this);
    titleBand->setFixedHeight(TitleBand);
    auto *titleRow = new QHBoxLayout(titleBand);
    titleRow->setContentsMargins(10, 0, 4, 0);
    titleRow->addWidget(plainLabel(tr("About"), "titleLabel", this));
    titleRow->addStretch();
    titleRow->addWidget(exit);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(14);
    heading->addWidget(logo, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(product);
    names->addWidget(productLine);
    names->addWidget(information);
    heading->addLayout(names, 1);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(18, 14, 18, 10);
    body->addLayout(heading);
    body->addWidget(caption);
    body->addWidget(credits, 1);
    body->addWidget(legal);

    auto *buttonBand = new QWidget(this);
    buttonBand->setFixedHeight(ButtonBand);
    auto *buttonRow = new QHBoxLayout(buttonBand);
    buttonRow->setContentsMargins(12, 0, 12, 0);
    buttonRow->addWidget(checkForUpdates);
    buttonRow->addStretch();
    buttonRow->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    // The side margins equal SideBorder so the widgets sit inside the painted borders. Top and
    // bottom are zero because the two bands fill them.
    layout->setContentsMargins(SideBorder, 0, SideBorder, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBand);
    layout->addLayout(body, 1);
    layout->addWidget(buttonBand);
    // The dialog cannot be resized. Of its 400 pixels in height, 35 go to the title band and 54 to
    // the button band, which leaves 311 for the body.
    setFixedSize(460, 400);
}

QString AboutDialog::version()
{
    // TC_VERSION must be a string literal supplied by the build, since QStringLiteral accepts
    // nothing else.
    return QStringLiteral(TC_VERSION);
}

void AboutDialog::onCheckForUpdate()
{
    // The folder is read at click time, so a setProgramFolder call made after construction still
    // takes effect.
    UpdateLauncher::start(m_programFolder);
}
