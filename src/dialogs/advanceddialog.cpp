/*
 * Lets the user adjust the current profile's video and audio encoding values and the split
 * settings, in a frameless dialog. The profile reaches m_profile through RunState's
 * currentProfileChanged signal. fill() loads every box from that copy and from RunState's split
 * values. It runs each time the dialog is shown, whenever the profile changes, and when Default is
 * clicked. Each box shows translated text but carries the catalogue text as its data. OK turns
 * that data back into values with EncodingValueText and writes them into m_profile, and it writes
 * the split choice to RunState. Cancel only closes, and the next fill reloads everything.
 */
#include "dialogs/advanceddialog.h"

#include "Widgets/profileedit.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "dialogs/dialogchrome.h"
#include "profiles/encodingvaluetext.h"
#include "profiles/videoprofilemenuwidget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
namespace Text = EncodingValueText;

// Each entry shows in the interface's language and carries the catalogue's text as its value.
void offer(QComboBox *box, const QStringList &choices, const QString &shown, bool byNumber)
{
    // Clearing first means each fill replaces the entries instead of adding to them.
    box->clear();
    for (const QString &choice : choices)
        box->addItem(Text::shownText(choice), choice);
    // byNumber is passed through to choiceIndex. It is true for frame rate, bit rates, sample rate
    // and channels, and false for the encoders and resolution.
    box->setCurrentIndex(Text::choiceIndex(choices, shown, byNumber));
}

// A value typed earlier stays in the box even when the list does not offer it.
void selectValue(QComboBox *box, int value)
{
    const int index = box->findText(QString::number(value));
    // A value of 700 in the size list selects its own entry. 1234 is not listed, so the first
    // entry is selected and the edit text is set to 1234. A value of zero or less that is not
    // listed just leaves the first entry.
    box->setCurrentIndex(index >= 0 ? index : 0);
    if (index < 0 && value > 0)
        box->setEditText(QString::number(value));
}

QComboBox *splitValueBox(const QStringList &values, const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    // Editable, so a size or time the list does not offer can be typed.
    box->setEditable(true);
    box->addItems(values);
    box->setAccessibleName(name);
    // A validator, not a key filter: pasted text is held to digits as well.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), box));
    // Typed values are not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}
} // namespace

AdvancedDialog::AdvancedDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_menu(new VideoProfileMenuWidget(this)),
      m_profileEdit(new ProfileEdit(this))
{
    setObjectName(QStringLiteral("advancedDialog"));
    // The profile menu stays hidden until the profile edit asks for it through showPopupMenu.
    m_menu->hide();

    auto *defaults = new QPushButton(tr("Default"), this);
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    for (QPushButton *button : {defaults, ok, cancel})
        button->setAccessibleName(button->text());
    // install lays the title and the button row around the dialog and returns the layout that the
    // rest of the content is added to.
    QVBoxLayout *body = DialogChrome::install(this, tr("Advanced"), buttons);

    auto *profileRow = new QFormLayout;
    m_profileEdit->setObjectName(QStringLiteral("profileEdit"));
    m_profileEdit->setAccessibleName(tr("Profile:"));
    profileRow->addRow(tr("Profile:"), m_profileEdit);
    body->addLayout(profileRow);

    // Builds a titled group with one captioned row for each box, in the order given.
    auto group = [this](const QString &title, const QList<QPair<QString, QComboBox *>> &rows) {
        auto *box = new QGroupBox(title, this);
        auto *form = new QFormLayout(box);
        for (const auto &row : rows)
            form->addRow(row.first, row.second);
        return box;
    };
    // The boxes start empty, and fill() gives them their entries.
    m_videoEncoder = addChoice(QStringLiteral("videoEncoder"));
    m_resolution = addChoice(QStringLiteral("resolution"));
    m_frameRate = addChoice(QStringLiteral("frameRate"));
    m_videoBitrate = addChoice(QStringLiteral("videoBitrate"));
    m_audioEncoder = addChoice(QStringLiteral("audioEncoder"));
    m_sampleRate = addChoice(QStringLiteral("sampleRate"));
    m_channels = addChoice(QStringLiteral("channels"));
    m_audioBitrate = addChoice(QStringLiteral("audioBitrate"));
    auto *groups = new QHBoxLayout;
    groups->addWidget(group(tr("Video"), {{tr("Encoder:"), m_videoEncoder},
                                          {tr("Resolution:"), m_resolution},
                                          {tr("Frame Rate:"), m_frameRate},
                                          {tr("Bit Rate:"), m_videoBitrate}}));
    groups->addWidget(group(tr("Audio"), {{tr("Encoder:"), m_audioEncoder},
                                          {tr("Sample Rate:"), m_sampleRate},
                                          {tr("Channel:"), m_channels},
                                          {tr("Bit Rate:"), m_audioBitrate}}));
    // The accessible names follow the captions, with the group for the two "Encoder:" and "Bit Rate:".
    m_videoEncoder->setAccessibleName(tr("Video Encoder:"));
    m_resolution->setAccessibleName(tr("Resolution:"));
    m_frameRate->setAccessibleName(tr("Frame Rate:"));
    m_videoBitrate->setAccessibleName(tr("Video Bit Rate:"));
    m_audioEncoder->setAccessibleName(tr("Audio Encoder:"));
    m_sampleRate->setAccessibleName(tr("Sample Rate:"));
    m_channels->setAccessibleName(tr("Channel:"));
    m_audioBitrate->setAccessibleName(tr("Audio Bit Rate:"));
    body->addLayout(groups);

    m_split = new QGroupBox(tr("Split"), this);
    m_split->setObjectName(QStringLiteral("splitGroup"));
    // Checking the group is what turns splitting on. Its two radio buttons share m_split as their
    // parent, so Qt keeps them exclusive.
    m_split->setCheckable(true);
    m_split->setAccessibleName(m_split->title());
    m_bySize = new QRadioButton(tr("Split Size:"), m_split);
    m_byTime = new QRadioButton(tr("Split Time"), m_split);
    m_bySize->setAccessibleName(m_bySize->text());
    m_byTime->setAccessibleName(m_byTime->text());
    m_splitSize =
        splitValueBox({"200", "640", "700", "800", "1000", "1400", "4700"}, tr("Split Size:"), m_split);
    m_splitSize->setObjectName(QStringLiteral("splitSize"));
    m_splitTime = splitValueBox({"60"}, tr("Split Time"), m_split);
    m_splitTime->setObjectName(QStringLiteral("splitTime"));
    auto *splitGrid = new QGridLayout(m_split);
    splitGrid->addWidget(m_bySize, 0, 0);
    splitGrid->addWidget(m_splitSize, 0, 1);
    splitGrid->addWidget(new QLabel(tr("MB"), m_split), 0, 2);
    splitGrid->addWidget(m_byTime, 1, 0);
    splitGrid->addWidget(m_splitTime, 1, 1);
    splitGrid->addWidget(new QLabel(tr("Minutes"), m_split), 1, 2);
    splitGrid->setColumnStretch(1, 1);
    body->addWidget(m_split);

    connect(m_profileEdit, &ProfileEdit::showPopupMenu, this, &AdvancedDialog::popupProfileMenu);
    // qOverload picks the currentProfileChanged signal that carries a profile, so every profile
    // change stores a copy and refills the dialog.
    connect(RunState::current(),
            qOverload<const VideoProfileFormatUserConfig &>(&RunState::currentProfileChanged), this,
            &AdvancedDialog::profileChange);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, &AdvancedDialog::onBtnDefaultClicked);
    connect(ok, &QPushButton::clicked, this, &AdvancedDialog::onBtnOKClicked);
    setMinimumWidth(520);
}

QComboBox *AdvancedDialog::addChoice(const QString &name)
{
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    box->setMinimumWidth(150);
    return box;
}

void AdvancedDialog::showEvent(QShowEvent *event)
{
    // Filling before the base handler runs means the boxes hold current values when they appear.
    // Edits left from a cancelled visit are dropped.
    fill();
    QDialog::showEvent(event);
}

void AdvancedDialog::profileChange(const VideoProfileFormatUserConfig &profile)
{
    // The dialog keeps its own copy, and OK writes into that copy.
    m_profile = profile;
    qDebug("id = %s, title = %s", qPrintable(profile.id()), qPrintable(profile.name()));
    fill();
}

void AdvancedDialog::fill()
{
    m_profileEdit->setText(m_profile.name().trimmed());
    offer(m_videoEncoder, m_profile.videoEncoderList(), m_profile.videoEncoder(), false);
    QStringList sizes = m_profile.resolutionList();
    // The keep-original entry is offered first, unless the profile's list already holds it.
    if (!sizes.contains(Text::keepOriginalResolution()))
        sizes.prepend(Text::keepOriginalResolution());
    offer(m_resolution, sizes, Text::resolutionText(m_profile.outputSize()), false);
    offer(m_frameRate, m_profile.frameRateList(), Text::frameRateText(m_profile.frameRate()), true);
    offer(m_videoBitrate, m_profile.videoBitrateList(), Text::bitrateText(m_profile.videoBitrate()), true);
    offer(m_audioEncoder, m_profile.audioEncoderList(), m_profile.audioEncoder(), false);
    offer(m_sampleRate, m_profile.sampleRateList(), Text::sampleRateText(m_profile.sampleRate()), true);
    offer(m_channels, m_profile.channelList(), Text::channelsText(m_profile.channels()), true);
    offer(m_audioBitrate, m_profile.audioBitrateList(), Text::bitrateText(m_profile.audioBitrate()), true);

    const RunState *state = RunState::current();
    // A DVD holds one title, and a merge writes one file: neither is split.
    const bool splittable = m_profile.name().trimmed().toLower() != QLatin1String("dvd") && !state->isMerge();
    m_split->setEnabled(splittable);
    m_split->setToolTip(splittable ? QString() : tr("A DVD or a merged file is not split."));
    // RunState's split mode is 1 for by size, 2 for by time, and anything else means off. With
    // mode 0 the group is unchecked and Split Size is the selected radio button.
    m_split->setChecked(state->splitMode() == 1 || state->splitMode() == 2);
    m_byTime->setChecked(state->splitMode() == 2);
    m_bySize->setChecked(state->splitMode() != 2);
    selectValue(m_splitSize, state->splitSize());
    selectValue(m_splitTime, state->splitTime());
}

void AdvancedDialog::onBtnDefaultClicked()
{
    // Default refills from the stored profile and RunState, which drops anything changed since the
    // dialog was shown.
    fill();
}

void AdvancedDialog::onBtnOKClicked()
{
    // A box without choices (an audio profile has no video values) leaves its value alone.
    auto chosen = [](const QComboBox *box) {
        // currentData is the catalogue text that offer stored, not the translation shown to the
        // user.
        return box->count() > 0 ? box->currentData().toString() : QString();
    };
    // Without a valid profile, only the split settings below are written.
    if (m_profile.isValid()) {
        if (m_videoEncoder->count() > 0)
            m_profile.setVideoEncoder(chosen(m_videoEncoder));
        if (m_resolution->count() > 0)
            m_profile.setOutputSize(Text::resolutionValue(chosen(m_resolution)));
        if (m_frameRate->count() > 0)
            m_profile.setFrameRate(Text::frameRateValue(chosen(m_frameRate)));
        if (m_videoBitrate->count() > 0)
            m_profile.setVideoBitrate(Text::bitrateValue(chosen(m_videoBitrate)));
        if (m_audioEncoder->count() > 0)
            m_profile.setAudioEncoder(chosen(m_audioEncoder));
        if (m_sampleRate->count() > 0)
            m_profile.setSampleRate(Text::sampleRateValue(chosen(m_sampleRate)));
        if (m_channels->count() > 0)
            m_profile.setChannels(Text::channelsValue(chosen(m_channels)));
        if (m_audioBitrate->count() > 0)
            m_profile.setAudioBitrate(Text::bitrateValue(chosen(m_audioBitrate)));
    }

    RunState *state = RunState::current();
    int mode = 0;
    if (m_split->isChecked())
        mode = m_bySize->isChecked() ? 1 : (m_byTime->isChecked() ? 2 : 0);
    state->setSplitMode(mode);
    // Both values are saved whatever the mode, and an empty text gives 0.
    state->setSplitSize(m_splitSize->currentText().toInt());
    state->setSplitTime(m_splitTime->currentText().toInt());
    accept();
}

void AdvancedDialog::popupProfileMenu()
{
    // Shows the hidden profile menu at the profile edit.
    m_menu->popupFor(m_profileEdit);
}
