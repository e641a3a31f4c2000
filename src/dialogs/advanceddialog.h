#pragma once

#include "profiles/videoprofileformatuserconfig.h"

#include <QDialog>

class ProfileEdit;
class QComboBox;
class QGroupBox;
class QRadioButton;
class VideoProfileMenuWidget;

// Edits the encoding values of one profile; OK stores them as the profile's overrides in the
// user profile file and keeps the split choice for the run.
class AdvancedDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AdvancedDialog(QWidget *parent = nullptr);

    // Stored without refreshing: the dialog fills itself when shown.
    void setProfile(const VideoProfileFormatUserConfig &profile) { m_profile = profile; }
    VideoProfileFormatUserConfig profile() const { return m_profile; }
    VideoProfileMenuWidget *profileMenu() const { return m_menu; }

public slots:
    void onBtnDefaultClicked();
    void onBtnOKClicked();
    void popupProfileMenu();
    void profileChange(const VideoProfileFormatUserConfig &profile);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill();
    QComboBox *addChoice(const QString &name);

    VideoProfileFormatUserConfig m_profile;
    VideoProfileMenuWidget *m_menu;
    ProfileEdit *m_profileEdit;
    QComboBox *m_videoEncoder;
    QComboBox *m_resolution;
    QComboBox *m_frameRate;
    QComboBox *m_videoBitrate;
    QComboBox *m_audioEncoder;
    QComboBox *m_sampleRate;
    QComboBox *m_channels;
    QComboBox *m_audioBitrate;
    QGroupBox *m_split;
    QRadioButton *m_bySize;
    QRadioButton *m_byTime;
    QComboBox *m_splitSize;
    QComboBox *m_splitTime;
};
