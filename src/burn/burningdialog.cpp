/*
 * Builds a frameless, fixed-size dialog that collects the converted DVD file, a drive or image
 * path, a speed and a volume label, then hands them to a modal BurningProgressDlg. The constructor
 * lists the drives and fills the file field from the saved last DVD file. The two browse slots
 * fill the path fields; the image browser proposes an .iso named after the DVD file in the
 * conversion output folder. onBtnStartClicked checks that the file exists, that a target is given
 * and that the temporary folder has room, stores the file as the last DVD file, hides this dialog
 * and runs the burn before accepting.
 */
#include "burn/burningdialog.h"

#include "burn/burningprogressdlg.h"
#include "burn/burnthread.h"
#include "config/videouserconfig.h"
#include "dialogs/appfiledialog.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/dialogchrome.h"
#include "platform/opticaldrives.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The volume label field of a disc holds 32 characters.
constexpr int LabelLength = 32;

// Gives each button an object name for lookup and uses its visible text as its accessible name;
// callers may override that name, as the two Browse buttons do.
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
    QPushButton *refresh = makeButton(this, QStringLiteral("btnRefresh"), tr("Refresh Drives"));
    QPushButton *start = makeButton(this, QStringLiteral("btnStart"), tr("Burn DVD"));
    // Enter in any field starts the burn.
    start->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(close);
    QVBoxLayout *body = DialogChrome::install(this, tr("Burn DVD"), buttons);

    m_fileEdit->setObjectName(QStringLiteral("filepath"));
    m_fileEdit->setPlaceholderText(tr("A file converted with the DVD profile"));
    QPushButton *browseFile = makeButton(this, QStringLiteral("btnBrowseFile"), tr("Browse..."));
    browseFile->setAccessibleName(tr("Browse for the DVD file"));
    m_drives->setObjectName(QStringLiteral("cbDriver"));
    // An image file path may be typed instead of a drive.
    m_drives->setEditable(true);
    // NoInsert keeps a typed image path out of the item list, so after Refresh clears and re-adds
    // the items, the list holds drives only.
    m_drives->setInsertPolicy(QComboBox::NoInsert);
    QPushButton *browseImage = makeButton(this, QStringLiteral("btnBrowseImage"), tr("Browse..."));
    browseImage->setAccessibleName(tr("Browse for an image file"));
    m_speeds->setObjectName(QStringLiteral("cbspeed"));
    // Speeds in the DVD's own unit, as the drive counts them; the number reaches the writer.
    for (int speed : {1, 2, 4, 8, 16})
        m_speeds->addItem(tr("%1x (%2 kB/s)").arg(speed).arg(QLocale().toString(speed * DvdSpeedKBps)),
                          speed);
    // Preselects 4x by its item data. Its text reads e.g. "4x (5,540 kB/s)", since 4 × 1385 =
    // 5540, with digit grouping by locale.
    m_speeds->setCurrentIndex(m_speeds->findData(4));
    m_label->setObjectName(QStringLiteral("diskLabel"));
    // The label is capped at the disc's 32-character label field; the default text fits within it.
    m_label->setMaxLength(LabelLength);
    m_label->setText(QStringLiteral("DISC(Video_DVD)"));

    auto *form = new QFormLayout;
    form->setHorizontalSpacing(10);
    // Each row's label is the buddy of its field and lends its text as the field's accessible
    // name; with a button, the field takes all spare width beside it.
    const auto addRow = [this, form](const QString &text, QWidget *field, QWidget *button = nullptr) {
        auto *label = new QLabel(text, this);
        label->setBuddy(field);
        field->setAccessibleName(text);
        if (!button) {
            form->addRow(label, field);
            return;
        }
        auto *row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        form->addRow(label, row);
    };
    addRow(tr("DVD file:"), m_fileEdit, browseFile);
    addRow(tr("Drive or image file:"), m_drives, browseImage);
    // The editable combo's inner line edit is a separate widget, so it gets the same accessible
    // name that addRow gave the combo.
    m_drives->lineEdit()->setAccessibleName(m_drives->accessibleName());
    // Without a drive the list is empty: the field says what else it takes.
    m_drives->lineEdit()->setPlaceholderText(tr("A drive, or an image file to write"));
    addRow(tr("Speed:"), m_speeds);
    // An unlabelled row explains the unit, e.g. "(DVD 1x = 1,385 kB/s)".
    form->addRow(QString(), new QLabel(tr("(DVD 1x = %1 kB/s)").arg(QLocale().toString(DvdSpeedKBps)), this));
    addRow(tr("DVD label:"), m_label);
    body->addLayout(form);
    body->addStretch();
    setFixedSize(520, 260);
    // Tab order follows the rows from top to bottom, with each Browse button right after its
    // field.
    setTabOrder(m_fileEdit, browseFile);
    setTabOrder(browseFile, m_drives);
    setTabOrder(m_drives, browseImage);
    setTabOrder(browseImage, m_speeds);
    setTabOrder(m_speeds, m_label);

    connect(close, &QPushButton::clicked, this, &BurningDialog::onBtnCloseClicked);
    connect(refresh, &QPushButton::clicked, this, &BurningDialog::onBtnRefreshClicked);
    connect(start, &QPushButton::clicked, this, &BurningDialog::onBtnStartClicked);
    connect(browseFile, &QPushButton::clicked, this, &BurningDialog::onBtnBrowseFileClicked);
    connect(browseImage, &QPushButton::clicked, this, &BurningDialog::onBtnBrowseImageClicked);
    // Refresh fills the drive list first; setFilePath with an empty path then puts the last DVD
    // file from the settings into the file field.
    onBtnRefreshClicked();
    setFilePath(QString());
}

void BurningDialog::setFilePath(const QString &path)
{
    // An empty path falls back to the last DVD file saved by onBtnStartClicked, which may itself
    // be empty.
    m_fileEdit->setText(path.isEmpty() ? VideoUserConfig::instance()->lastDvdFile() : path);
}

QString BurningDialog::filePath() const
{
    // Trimmed so stray spaces around a typed or pasted path do not fail the isFile check in
    // onBtnStartClicked.
    return m_fileEdit->text().trimmed();
}

void BurningDialog::onBtnCloseClicked()
{
    reject();
}

void BurningDialog::onBtnRefreshClicked()
{
    // A typed image file stays: only the drives are listed again.
    const QString typed = m_drives->currentText();
    m_drives->clear();
    m_drives->addItems(OpticalDrives::list());
    // Text that matches a listed drive is not put back, so the combo then shows the first drive
    // listed; any other typed text is restored as edit text.
    if (!typed.isEmpty() && !OpticalDrives::list().contains(typed))
        m_drives->setEditText(typed);
}

void BurningDialog::onBtnBrowseFileClicked()
{
    const QString current = filePath();
    // The browser opens beside the current file, or in the conversion output folder when no file
    // is set.
    const QString folder = current.isEmpty() ? VideoUserConfig::instance()->convertOutputDirectory()
                                             : QFileInfo(current).absolutePath();
    const QString chosen = AppFileDialog::getOpenFileName(this, tr("Choose the DVD File"), folder,
                                                          tr("DVD files (*.mpg *.mpeg *.vob)"));
    // Cancelling returns an empty path, which leaves the field unchanged.
    if (!chosen.isEmpty())
        m_fileEdit->setText(chosen);
}

void BurningDialog::onBtnBrowseImageClicked()
{
    const QString typed = m_drives->currentText().trimmed();
    // A typed absolute path that is not a device node is proposed again. Otherwise the proposal is
    // the DVD file's base name plus .iso in the output folder: e.g. /videos/party.mpg gives
    // party.iso there, and with no DVD file the name is just ".iso".
    const QString start =
        QFileInfo(typed).isAbsolute() && !typed.startsWith(QLatin1String("/dev/"))
            ? typed
            : QDir(VideoUserConfig::instance()->convertOutputDirectory())
                  .filePath(QFileInfo(filePath()).completeBaseName() + QStringLiteral(".iso"));
    QString chosen =
        AppFileDialog::getSaveFileName(this, tr("DVD Image File"), start, tr("DVD images (*.iso)"));
    if (chosen.isEmpty())
        return;
    // Only a name with no suffix at all gets .iso; a name with another suffix is kept as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".iso");
    // The image path goes into the combo's edit text, not its list; targetFor later turns it into
    // a stdio: target.
    m_drives->setEditText(chosen);
}

void BurningDialog::onBtnStartClicked()
{
    const QString file = filePath();
    // isFile rules out both a missing path and a folder; the message tells an empty field apart
    // from a wrong path.
    if (!QFileInfo(file).isFile()) {
        AppMessageBox::warning(tr("Burn DVD"),
                               file.isEmpty() ? tr("Please choose a file converted with the DVD profile.")
                                              : tr("The DVD file %1 does not exist.").arg(file));
        return;
    }
    if (m_drives->currentText().trimmed().isEmpty()) {
        AppMessageBox::warning(tr("Burn DVD"), tr("Please choose a drive, or an image file to write."));
        return;
    }
    // The disc image and the DVD folder are made first: without room for them nothing can start.
    const QString problem = BurnThread::spaceProblem(file, VideoUserConfig::instance()->tempFolder());
    if (!problem.isEmpty()) {
        AppMessageBox::warning(tr("Error"), problem);
        return;
    }
    // The file is saved as the last DVD file only once every check passes and before the burn, so
    // it is offered again even if the burn fails.
    VideoUserConfig::instance()->setLastDvdFile(file);
    // Hidden so the progress dialog, parented to this dialog's parent, is the only window shown;
    // burn() blocks until that dialog ends.
    hide();
    BurningProgressDlg progress(parentWidget());
    progress.burn(file, BurnThread::targetFor(m_drives->currentText()), m_speeds->currentData().toInt(),
                  m_label->text());
    // Accepted whatever the outcome; the progress dialog has already reported success or failure.
    accept();
}
