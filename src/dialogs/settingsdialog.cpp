/*
 * Edits the stored user settings on two tabs: General holds the four folders, the snapshot format
 * and the interface language, and Processing holds CPU cores, GPU encoding, sound language and
 * list keeping. The constructor builds both tabs, fills the language lists and then copies each
 * value from VideoUserConfig into the controls. Nothing is stored until save runs from OK or
 * Apply. save checks the folders first and stores all or nothing, while Reset Default changes only
 * the controls. A stored combo value the list does not offer gets an entry of its own, so it
 * survives a save unchanged.
 */
#include "dialogs/settingsdialog.h"

#include "Widgets/browselineedit.h"
#include "Widgets/scaledartwork.h"
#include "Widgets/stylesheets.h"
#include "Widgets/widgetenhancer.h"
#include "config/userfolders.h"
#include "config/videouserconfig.h"
#include "dialogs/appfiledialog.h"
#include "dialogs/appmessagebox.h"
#include "engine/hardwareencodercheck.h"
#include "platform/folderopener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Bands of the dialog background: title on top, buttons at the bottom.
constexpr int TitleBand = 35;
constexpr int ButtonBand = 54;
// The main layout's side margins use the same 7 px, so the content stays inside the background's
// frame.
constexpr int SideBorder = 7;

// True only for a non-empty path that names an existing directory. A file of that name does not
// count.
bool folderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// A default folder (Videos, Pictures, Downloads) need not exist yet: it is made on its first use.
bool folderUsable(const QString &path)
{
    return folderExists(path) || UserFolders::isDefault(path);
}

// Each button gets an object name and uses its caption as its accessible name.
QPushButton *makeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(text);
    return button;
}

// Also gives the buddy the caption as its accessible name, so screen readers announce the field by
// its label. The buddy must not be null.
QLabel *makeLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

// Selects the entry whose data is `value`. A stored value the list does not offer gets an entry
// of its own, so that it is shown and stored back as it is rather than replaced by the first entry.
void selectByData(QComboBox *combo, const QVariant &value, const QString &unmatchedText)
{
    // findData compares the values. A stored core count of 12 on a list without 12 appends "12
    // (not available on this computer)" with data 12 and selects it, so save writes 12 back.
    int index = combo->findData(value);
    if (index < 0) {
        combo->addItem(unmatchedText, value);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// For example, a German locale in Germany gives "Deutsch (Deutschland)", with both names in that
// language.
QString languageLabel(const QLocale &locale)
{
    return QStringLiteral("%1 (%2)").arg(locale.nativeLanguageName(), locale.nativeTerritoryName());
}
} // namespace

// Builds the frame, the two tabs and the button row, then fills the controls from the store.
SettingsDialog::SettingsDialog(QWidget *parent, const QStringList &languages)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_tabs(new QTabWidget(this)),
      m_editOutputFolder(new BrowseLineEdit(this)), m_editSnapshotFolder(new BrowseLineEdit(this)),
      m_editDownloadFolder(new BrowseLineEdit(this)), m_editTempDirectory(new BrowseLineEdit(this)),
      m_cbSnapshotFormat(new QComboBox(this)), m_lbFreeSpace(new QLabel(this)),
      m_cbLanguage(new QComboBox(this)), m_cbSoundLanguage(new QComboBox(this)),
      m_cbCpuCoreNumber(new QComboBox(this)), m_chkUseGPU(new QCheckBox(tr("Use GPU encoding"), this)),
      m_chkKeepList(new QCheckBox(tr("Keep the list between sessions"), this))
{
    // If create returns null, the dialog is still built, without the painted background and the
    // title-band drag.
    if (WidgetEnhancer *enhancer = WidgetEnhancer::create(this, true, false)) {
        enhancer->setBackground(QStringLiteral(":/images/dialogs/bkgnd_settings.png"), TitleBand, SideBorder,
                                ButtonBand, SideBorder);
        enhancer->setMoveBand(TitleBand);
    }
    setWindowTitle(tr("Settings"));
    setStyleSheet(loadStyleSheet(QStringLiteral("settingsdialog")));

    auto *title = new QLabel(tr("Settings"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setTextFormat(Qt::PlainText);
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("btnWinClose"));
    close->setFixedSize(31, 20);
    close->setFocusPolicy(Qt::TabFocus);
    close->setToolTip(tr("Close"));
    close->setAccessibleName(tr("Close"));
    // The window's close button only rejects. Nothing is stored, as with Cancel.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->setAccessibleName(tr("Settings"));
    // The General tab must stay at index 0: save switches to index 0 to show a folder that fails
    // its check.
    m_tabs->addTab(createGeneralTab(), tr("General"));
    m_tabs->addTab(createProcessingTab(), tr("Processing"));

    auto *resetDefault = makeButton(tr("Reset Default"), "btnResetDefault", this);
    auto *ok = makeButton(tr("OK"), "btnOK", this);
    auto *cancel = makeButton(tr("Cancel"), "btnCancel", this);
    auto *apply = makeButton(tr("Apply"), "btnApply", this);
    // Enter anywhere in the dialog presses OK, which saves.
    ok->setDefault(true);
    connect(resetDefault, &QPushButton::clicked, this, &SettingsDialog::onBtnResetDefaultClicked);
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::onBtnOKClicked);
    connect(cancel, &QPushButton::clicked, this, &SettingsDialog::onBtnCancelClicked);
    connect(apply, &QPushButton::clicked, this, &SettingsDialog::onBtnApplyClicked);

    auto *titleBand = new QWidget(this);
    titleBand->setFixedHeight(TitleBand);
    auto *titleRow = new QHBoxLayout(titleBand);
    titleRow->setContentsMargins(10, 0, 4, 0);
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(close);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(m_tabs);

    auto *buttonBand = new QWidget(this);
    buttonBand->setFixedHeight(ButtonBand);
    auto *buttonRow = new QHBoxLayout(buttonBand);
    buttonRow->setContentsMargins(12, 0, 12, 0);
    buttonRow->addWidget(resetDefault);
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);
    buttonRow->addWidget(apply);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(SideBorder, 0, SideBorder, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBand);
    layout->addLayout(body, 1);
    layout->addWidget(buttonBand);
    setFixedSize(580, 510);

    // The lists must be filled before fillFromStore. Otherwise each stored value would find no
    // entry and be appended as an unmatched one.
    fillLanguages(languages);
    fillSoundLanguages();
    fillFromStore();
}

QWidget *SettingsDialog::createGeneralTab()
{
    auto *tab = new QWidget(m_tabs);
    auto *column = new QVBoxLayout(tab);

    // One row per folder: caption, field, Browse and (where the folder is worth opening) Open.
    auto folderRow = [tab](QGridLayout *grid, int row, const QString &caption, BrowseLineEdit *edit,
                           const char *editName, QPushButton *browse, QPushButton *open) {
        edit->setObjectName(QLatin1String(editName));
        grid->addWidget(makeLabel(caption, edit, tab), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(browse, row, 2);
        if (open)
            grid->addWidget(open, row, 3);
    };
    // Each group gets its own grid. The 130 px caption column lines the fields up across groups,
    // and column 1 takes the spare width.
    auto group = [tab, column](const QString &title) {
        auto *box = new QGroupBox(title, tab);
        auto *grid = new QGridLayout(box);
        grid->setColumnStretch(1, 1);
        grid->setColumnMinimumWidth(0, 130);
        column->addWidget(box);
        return grid;
    };

    auto *browseOutput = makeButton(tr("Browse..."), "btnBrowserOutputFolder", tab);
    auto *openOutput = makeButton(tr("Open"), "btnOpenOutputFolder", tab);
    folderRow(group(tr("Output")), 0, tr("Output Folder:"), m_editOutputFolder, "editOutputFolder",
              browseOutput, openOutput);
    connect(browseOutput, &QPushButton::clicked, this, &SettingsDialog::onBtnBrowseOutputFolderClicked);
    connect(openOutput, &QPushButton::clicked, this, &SettingsDialog::onBtnOpenOutputFolderClicked);

    auto *browseSnapshot = makeButton(tr("Browse..."), "btnBrowseSnapshotFolder", tab);
    auto *openSnapshot = makeButton(tr("Open"), "btnOpenSnapshotFolder", tab);
    QGridLayout *snapshot = group(tr("Snapshot"));
    folderRow(snapshot, 0, tr("Snapshot Folder:"), m_editSnapshotFolder, "editSnapshotFolder", browseSnapshot,
              openSnapshot);
    m_cbSnapshotFormat->setObjectName(QStringLiteral("cbSnapshotFormat"));
    snapshot->addWidget(makeLabel(tr("Default Format"), m_cbSnapshotFormat, tab), 1, 0);
    // The format list sits under the snapshot folder field, at its natural width.
    snapshot->addWidget(m_cbSnapshotFormat, 1, 1, Qt::AlignLeft);
    connect(browseSnapshot, &QPushButton::clicked, this, &SettingsDialog::onBtnBrowseSnapshotFolderClicked);
    connect(openSnapshot, &QPushButton::clicked, this, &SettingsDialog::onBtnOpenSnapshotFolderClicked);

    auto *browseDownload = makeButton(tr("Browse..."), "btnBrowseDownloadFolder", tab);
    auto *openDownload = makeButton(tr("Open"), "btnOpenDownloadFolder", tab);
    folderRow(group(tr("Download")), 0, tr("Download Folder:"), m_editDownloadFolder, "editDownloadFolder",
              browseDownload, openDownload);
    connect(browseDownload, &QPushButton::clicked, this, &SettingsDialog::onBtnBrowseDownloadFolderClicked);
    connect(openDownload, &QPushButton::clicked, this, &SettingsDialog::onBtnOpenDownloadFolderClicked);

    auto *browseTemp = makeButton(tr("Browse..."), "btnBrowseTempDirectory", tab);
    QGridLayout *temp = group(tr("Temp Directory"));
    folderRow(temp, 0, tr("Temp Folder:"), m_editTempDirectory, "editTempDirectory", browseTemp, nullptr);
    m_lbFreeSpace->setObjectName(QStringLiteral("lbFreeSpace"));
    m_lbFreeSpace->setTextFormat(Qt::PlainText);
    // The free-space line spans the field, Browse and the empty Open column under the temp folder.
    temp->addWidget(m_lbFreeSpace, 1, 1, 1, 3);
    connect(browseTemp, &QPushButton::clicked, this, &SettingsDialog::onBtnBrowseTempFolderClicked);

    QGridLayout *language = group(tr("Language"));
    m_cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    m_cbLanguage->setMinimumWidth(220);
    language->addWidget(makeLabel(tr("Interface Language:"), m_cbLanguage, tab), 0, 0);
    language->addWidget(m_cbLanguage, 0, 1, Qt::AlignLeft);

    column->addStretch();
    return tab;
}

// Builds the CPU, GPU, Sound and List groups in one column, with spare height left at the bottom.
QWidget *SettingsDialog::createProcessingTab()
{
    auto *tab = new QWidget(m_tabs);
    auto *column = new QVBoxLayout(tab);

    auto *cpu = new QGroupBox(tr("CPU Core"), tab);
    auto *cpuRow = new QHBoxLayout(cpu);
    m_cbCpuCoreNumber->setObjectName(QStringLiteral("cbCpuCoreNumber"));
    m_cbCpuCoreNumber->setMinimumWidth(80);
    cpuRow->addWidget(makeLabel(tr("Customize CPU core number:"), m_cbCpuCoreNumber, cpu));
    cpuRow->addWidget(m_cbCpuCoreNumber);
    cpuRow->addStretch();
    column->addWidget(cpu);

    auto *gpu = new QGroupBox(tr("GPU"), tab);
    auto *gpuColumn = new QVBoxLayout(gpu);
    m_chkUseGPU->setObjectName(QStringLiteral("chkUseGPU"));
    m_chkUseGPU->setAccessibleName(m_chkUseGPU->text());
    gpuColumn->addWidget(m_chkUseGPU);
    auto *images = new QHBoxLayout;
    images->setSpacing(16);
    for (const char *name : {"724174838", "724174907", "724174925"}) {
        auto *image = new QLabel(gpu);
        // Each picture is scaled for the dialog's device pixel ratio as read at construction.
        image->setPixmap(ScaledArtwork::pixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(name)),
                                               devicePixelRatioF()));
        image->setAccessibleName(tr("GPU encoding"));
        images->addWidget(image);
    }
    images->addStretch();
    gpuColumn->addLayout(images);
    column->addWidget(gpu);

    // Beside the other choices about what a conversion writes; the General tab has no room left.
    auto *sound = new QGroupBox(tr("Sound"), tab);
    auto *soundGrid = new QGridLayout(sound);
    m_cbSoundLanguage->setObjectName(QStringLiteral("cbSoundLanguage"));
    m_cbSoundLanguage->setMinimumWidth(220);
    soundGrid->addWidget(makeLabel(tr("Sound language:"), m_cbSoundLanguage, sound), 0, 0);
    soundGrid->addWidget(m_cbSoundLanguage, 0, 1, Qt::AlignLeft);
    auto *soundHint =
        new QLabel(tr("For outputs with one sound track, when the source marks none as default."), sound);
    soundHint->setObjectName(QStringLiteral("lbSoundLanguageHint"));
    soundHint->setTextFormat(Qt::PlainText);
    soundHint->setWordWrap(true);
    // The hint doubles as the combo's accessible description, so screen readers read it with the
    // field.
    m_cbSoundLanguage->setAccessibleDescription(soundHint->text());
    soundGrid->addWidget(soundHint, 1, 0, 1, 2);
    soundGrid->setColumnStretch(1, 1);
    column->addWidget(sound);

    auto *list = new QGroupBox(tr("List"), tab);
    auto *listColumn = new QVBoxLayout(list);
    m_chkKeepList->setObjectName(QStringLiteral("chkKeepList"));
    m_chkKeepList->setAccessibleName(m_chkKeepList->text());
    listColumn->addWidget(m_chkKeepList);
    column->addWidget(list);

    column->addStretch();
    return tab;
}

// A code QLocale cannot parse yields the C locale and is left out. The item data keeps the code as
// passed rather than locale.name(), so saving writes back the same string the list came from.
void SettingsDialog::fillLanguages(const QStringList &languages)
{
    m_cbLanguage->clear();
    for (const QString &code : languages) {
        const QLocale locale(code);
        if (locale.language() == QLocale::C)
            continue;
        qDebug("language = [%s]", qPrintable(locale.name()));
        m_cbLanguage->addItem(languageLabel(locale), code);
    }
}

// Reads each value from the store. Combos are selected only after their entries exist.
void SettingsDialog::fillFromStore()
{
    VideoUserConfig *config = VideoUserConfig::instance();
    selectLanguage(config->language());
    selectSoundLanguage(config->soundLanguageChoice());
    m_editOutputFolder->setText(config->convertOutputDirectory());
    m_editSnapshotFolder->setText(config->snapshotDirectory());
    m_editDownloadFolder->setText(config->videoDownloadFolder());
    m_editTempDirectory->setText(config->tempFolder());
    updateFreeSpace();

    // Unlike the other lists, a stored format the list does not offer gets no entry.
    // setCurrentText on a non-editable combo selects only a matching item, so the first format
    // stays selected, and that is what save writes.
    m_cbSnapshotFormat->clear();
    m_cbSnapshotFormat->addItems(VideoUserConfig::snapshotFormats());
    m_cbSnapshotFormat->setCurrentText(config->snapshotFormat());

    m_cbCpuCoreNumber->clear();
    for (int count : VideoUserConfig::cpuCoreNumbers())
        m_cbCpuCoreNumber->addItem(QStringLiteral("%1").arg(count), count);
    // The core list is rebuilt from cpuCoreNumbers each time, so a count outside it appears as an
    // unmatched entry.
    selectCpuCoreNumber(config->cpuCoreNumber());

    m_chkUseGPU->setChecked(config->useGpu());
    // Runs after setChecked, so a finished search that found no encoder can clear the stored
    // choice.
    updateGpuChoice();
    m_chkKeepList->setChecked(config->keepList());
}

// Checks the shared encoder search. With an encoder found the box is usable, and with none it is
// unchecked and disabled. While the search has not started or is running, the box is disabled and
// this method is called again when the search finishes.
void SettingsDialog::updateGpuChoice()
{
    HardwareEncoderCheck *check = HardwareEncoderCheck::instance();
    switch (check->state()) {
    case HardwareEncoderCheck::Found:
        m_chkUseGPU->setEnabled(true);
        m_chkUseGPU->setToolTip(QString());
        return;
    case HardwareEncoderCheck::NotFound:
        // Unchecked as well as disabled, so save stores false when no encoder exists.
        m_chkUseGPU->setChecked(false);
        m_chkUseGPU->setEnabled(false);
        m_chkUseGPU->setToolTip(tr("No hardware encoder was found on this computer."));
        return;
    case HardwareEncoderCheck::NotStarted:
    case HardwareEncoderCheck::Running:
        m_chkUseGPU->setEnabled(false);
        m_chkUseGPU->setToolTip(tr("Looking for a hardware encoder..."));
        // UniqueConnection keeps repeated calls during one search from stacking connections. The
        // second call takes the Found or NotFound branch.
        connect(check, &HardwareEncoderCheck::finished, this, &SettingsDialog::updateGpuChoice,
                Qt::UniqueConnection);
        check->start();
        return;
    }
}

// An unparsable code is shown as the raw code. A known locale with no translation installed, for
// example fr, shows as "français (France) (no translation installed)".
void SettingsDialog::selectLanguage(const QString &code)
{
    const QLocale locale(code);
    const QString label = locale.language() == QLocale::C ? code : languageLabel(locale);
    selectByData(m_cbLanguage, code, tr("%1 (no translation installed)").arg(label));
}

// Sound languages, built once per dialog from a static table.
void SettingsDialog::fillSoundLanguages()
{
    // Languages films commonly carry sound in, named in the program's language; a stored code
    // outside them is shown as it is.
    static const struct
    {
        const char *code;
        const char *name;
    } languages[] = {
        {"ar", QT_TR_NOOP("Arabic")},     {"cs", QT_TR_NOOP("Czech")},     {"da", QT_TR_NOOP("Danish")},
        {"de", QT_TR_NOOP("German")},     {"el", QT_TR_NOOP("Greek")},     {"en", QT_TR_NOOP("English")},
        {"es", QT_TR_NOOP("Spanish")},    {"fi", QT_TR_NOOP("Finnish")},   {"fr", QT_TR_NOOP("French")},
        {"he", QT_TR_NOOP("Hebrew")},     {"hi", QT_TR_NOOP("Hindi")},     {"hu", QT_TR_NOOP("Hungarian")},
        {"it", QT_TR_NOOP("Italian")},    {"ja", QT_TR_NOOP("Japanese")},  {"ko", QT_TR_NOOP("Korean")},
        {"nb", QT_TR_NOOP("Norwegian")},  {"nl", QT_TR_NOOP("Dutch")},     {"pl", QT_TR_NOOP("Polish")},
        {"pt", QT_TR_NOOP("Portuguese")}, {"ru", QT_TR_NOOP("Russian")},   {"sv", QT_TR_NOOP("Swedish")},
        {"tr", QT_TR_NOOP("Turkish")},    {"uk", QT_TR_NOOP("Ukrainian")}, {"zh", QT_TR_NOOP("Chinese")}};
    QList<std::pair<QString, QString>> entries;
    for (const auto &language : languages)
        entries.append({tr(language.name), QLatin1String(language.code)});
    // Sorted by translated name with locale-aware comparison, so the order follows the user's
    // language.
    std::sort(entries.begin(), entries.end(),
              [](const auto &a, const auto &b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    m_cbSoundLanguage->clear();
    // Added after sorting, so Program language always stays first. Its empty data is what save
    // stores for that choice.
    m_cbSoundLanguage->addItem(tr("Program language"), QString());
    for (const auto &[label, code] : entries)
        m_cbSoundLanguage->addItem(label, code);
}

// Reset passes an empty code, which findData matches to the Program language entry. A code missing
// from the list is shown by its native language name, or by the raw code if QLocale cannot parse
// it.
void SettingsDialog::selectSoundLanguage(const QString &code)
{
    const QLocale locale(code);
    selectByData(m_cbSoundLanguage, code,
                 locale.language() == QLocale::C ? code : locale.nativeLanguageName());
}

void SettingsDialog::selectCpuCoreNumber(int count)
{
    selectByData(m_cbCpuCoreNumber, count, tr("%1 (not available on this computer)").arg(count));
}

// A cancelled folder dialog returns an empty string and leaves the field as it was. Nothing is
// stored until save.
void SettingsDialog::browseInto(BrowseLineEdit *edit)
{
    // The folder dialog opens at the folder the field currently shows.
    const QString folder = AppFileDialog::getExistingDirectory(nullptr, tr("Browse Folder"), edit->text());
    if (folder.isEmpty())
        return;
    // cleanPath drops redundant separators and dot segments, so the field and the stored value
    // stay in one form.
    edit->setText(QDir::cleanPath(folder));
    // Only the temp folder has a free-space line to refresh.
    if (edit == m_editTempDirectory)
        updateFreeSpace();
}

void SettingsDialog::openFolderOf(BrowseLineEdit *edit, const QString &missingText)
{
    // The folder shown is the one opened, stored or not yet.
    const QString folder = edit->text();
    // prepare runs before the existence check, so a folder it makes counts as existing.
    UserFolders::prepare(folder);
    if (!folderExists(folder)) {
        AppMessageBox::critical(tr("Error"), missingText);
        return;
    }
    FolderOpener::openFolder(folder);
}

// Shows the free space of the volume holding the temp folder. The line is cleared when the folder
// is missing or the volume is not valid or ready.
void SettingsDialog::updateFreeSpace()
{
    const QString folder = m_editTempDirectory->text();
    const QStorageInfo storage(folder);
    if (!folderExists(folder) || !storage.isValid() || !storage.isReady()) {
        m_lbFreeSpace->clear();
        return;
    }
    // formattedDataSize uses the current locale and binary units by default, so 1536 bytes shows
    // as "1.50 KiB".
    m_lbFreeSpace->setText(tr("Free space: %1").arg(QLocale().formattedDataSize(storage.bytesAvailable())));
}

void SettingsDialog::onBtnBrowseOutputFolderClicked()
{
    browseInto(m_editOutputFolder);
}

void SettingsDialog::onBtnBrowseSnapshotFolderClicked()
{
    browseInto(m_editSnapshotFolder);
}

void SettingsDialog::onBtnBrowseDownloadFolderClicked()
{
    browseInto(m_editDownloadFolder);
}

void SettingsDialog::onBtnBrowseTempFolderClicked()
{
    browseInto(m_editTempDirectory);
}

void SettingsDialog::onBtnOpenOutputFolderClicked()
{
    openFolderOf(m_editOutputFolder, tr("Convert Output Directory not exist."));
}

void SettingsDialog::onBtnOpenSnapshotFolderClicked()
{
    openFolderOf(m_editSnapshotFolder, tr("Snapshot Directory not exist."));
}

void SettingsDialog::onBtnOpenDownloadFolderClicked()
{
    openFolderOf(m_editDownloadFolder, tr("Download Directory not exist."));
}

// Returns false and stores nothing at the first folder that fails its check, after switching to
// the General tab and focusing that field. Otherwise it stores every control and returns true.
bool SettingsDialog::save()
{
    const struct
    {
        BrowseLineEdit *edit;
        QString missingText;
    } checks[] = {
        {m_editOutputFolder, tr("Convert Output Directory not exist.")},
        {m_editSnapshotFolder, tr("Snapshot Directory not exist.")},
        {m_editDownloadFolder, tr("Download Directory not exist.")},
        {m_editTempDirectory, tr("Temp Directory not exist.")},
    };
    for (const auto &check : checks) {
        // The temp folder must exist now. The other three may also be default folders that are
        // made on first use.
        if (!(check.edit == m_editTempDirectory ? folderExists(check.edit->text())
                                                : folderUsable(check.edit->text()))) {
            m_tabs->setCurrentIndex(0);
            check.edit->setFocus();
            AppMessageBox::critical(tr("Error"), check.missingText);
            return false;
        }
    }

    VideoUserConfig *config = VideoUserConfig::instance();
    config->setConvertOutputDirectory(m_editOutputFolder->text());
    config->setSnapshotDirectory(m_editSnapshotFolder->text());
    config->setVideoDownloadFolder(m_editDownloadFolder->text());
    config->setTempFolder(m_editTempDirectory->text());
    config->setSnapshotFormat(m_cbSnapshotFormat->currentText());
    // The data is the count the entry was added with, including an unmatched stored count.
    config->setCpuCoreNumber(m_cbCpuCoreNumber->currentData().toInt());
    config->setUseGpu(m_chkUseGPU->isChecked());
    config->setKeepList(m_chkKeepList->isChecked());

    config->setSoundLanguage(m_cbSoundLanguage->currentData().toString());

    // The restart message appears only when the stored language actually changed.
    const QString before = config->language();
    // With no entry selected, the stored language is kept as it was.
    if (m_cbLanguage->currentIndex() >= 0)
        config->setLanguage(m_cbLanguage->currentData().toString());
    if (config->language() != before)
        AppMessageBox::information(QString(), tr("Please restart application to apply settings."));
    return true;
}

void SettingsDialog::onBtnApplyClicked()
{
    // The dialog stays open whether or not the save succeeded. A failed check has already shown
    // its message.
    save();
}

// Changes only the controls. The defaults reach the store only through OK or Apply.
void SettingsDialog::onBtnResetDefaultClicked()
{
    selectLanguage(QStringLiteral("en"));
    selectSoundLanguage(QString());
    m_editOutputFolder->setText(UserFolders::defaultOutput());
    m_editSnapshotFolder->setText(UserFolders::defaultSnapshots());
    m_editDownloadFolder->setText(UserFolders::defaultDownloads());
    m_editTempDirectory->setText(QDir::tempPath());
    updateFreeSpace();
    m_cbSnapshotFormat->setCurrentText(QStringLiteral("jpg"));
    // The default count goes through the same matching, so it gets its own entry if the list lacks
    // it.
    selectCpuCoreNumber(VideoUserConfig::defaultCpuCoreNumber());
    m_chkUseGPU->setChecked(false);
    m_chkKeepList->setChecked(true);
}

void SettingsDialog::onBtnOKClicked()
{
    // The dialog stays open on a failed check, so the user can correct the folder.
    if (save())
        accept();
}

void SettingsDialog::onBtnCancelClicked()
{
    // Closes without storing. Changes made in the controls are dropped.
    reject();
}
