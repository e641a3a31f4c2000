#pragma once

#include <QDialog>
#include <QStringList>

#include "app/languages.h"

class BrowseLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

// Edits the user's persistent preferences. Apply and OK store both tabs at once, and only when
// every folder exists; the language takes effect at the next start.
class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // `languages`: the codes offered in the language list.
    explicit SettingsDialog(QWidget *parent = nullptr, const QStringList &languages = availableLanguages());

public slots:
    void onBtnBrowseOutputFolderClicked();
    void onBtnBrowseSnapshotFolderClicked();
    void onBtnBrowseDownloadFolderClicked();
    void onBtnBrowseTempFolderClicked();
    void onBtnOpenOutputFolderClicked();
    void onBtnOpenSnapshotFolderClicked();
    void onBtnOpenDownloadFolderClicked();
    void onBtnApplyClicked();
    void onBtnResetDefaultClicked();
    void onBtnOKClicked();
    void onBtnCancelClicked();

private:
    QWidget *createGeneralTab();
    QWidget *createProcessingTab();
    void fillLanguages(const QStringList &languages);
    void fillFromStore();
    void selectLanguage(const QString &code);
    void fillSoundLanguages();
    void selectSoundLanguage(const QString &code);
    void selectCpuCoreNumber(int count);
    // GPU encoding is offered once a hardware encoder was found to work.
    void updateGpuChoice();
    void browseInto(BrowseLineEdit *edit);
    void openFolderOf(BrowseLineEdit *edit, const QString &missingText);
    void updateFreeSpace();
    // Checks every folder, then stores both tabs; false (after telling the user) when a folder is
    // missing, with nothing stored.
    bool save();

    QTabWidget *m_tabs;
    BrowseLineEdit *m_editOutputFolder;
    BrowseLineEdit *m_editSnapshotFolder;
    BrowseLineEdit *m_editDownloadFolder;
    BrowseLineEdit *m_editTempDirectory;
    QComboBox *m_cbSnapshotFormat;
    QLabel *m_lbFreeSpace;
    QComboBox *m_cbLanguage;
    QComboBox *m_cbSoundLanguage;
    QComboBox *m_cbCpuCoreNumber;
    QCheckBox *m_chkUseGPU;
    QCheckBox *m_chkKeepList;
};
