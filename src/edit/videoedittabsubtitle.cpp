/*
 * Edits an item's burnt-in subtitle: a subtitle file, whether it is used, and an optional custom
 * style of font, colour, size, weight, transparency and offsets. Every control change ends in
 * preview(), which hands the whole current state to the engine player's setSubtitle. m_loading
 * silences those calls while Reset fills the controls, and one preview runs at the end. Apply
 * copies the controls into the item's SubtitleSettings and raises modified only when some member
 * differs. The font, colour, size and style combos belong to m_fontRow and are reached through
 * m_font, m_color, m_size and m_style.
 */
#include "edit/videoedittabsubtitle.h"

#include "config/videouserconfig.h"
#include "dialogs/appfiledialog.h"
#include "dialogs/appmessagebox.h"
#include "edit/colorpacking.h"
#include "edit/editchoicelists.h"
#include "edit/sliderspinpair.h"
#include "engine/engineaccess.h"
#include "media/videoinfo.h"
#include "mediaengine/engineplayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

VideoEditTabSubtitle::VideoEditTabSubtitle(QWidget *parent)
    : QWidget(parent), m_enable(new QCheckBox(tr("Enable the plug-in subtitle"), this)),
      m_custom(new QCheckBox(tr("Enable customized style"), this)), m_path(new QComboBox(this)),
      m_browse(new QPushButton(tr("Browse"), this)), m_fontRow(this), m_font(m_fontRow.font),
      m_color(m_fontRow.color), m_size(m_fontRow.size), m_style(m_fontRow.style),
      m_transparency(new SliderSpinPair(QStringLiteral("Transparency"), tr("Transparency:"), this)),
      m_horSpace(new SliderSpinPair(QStringLiteral("HorSpace"), tr("Horizontal Space:"), this)),
      m_verSpace(new SliderSpinPair(QStringLiteral("VerSpace"), tr("Vertical Space:"), this))
{
    qDebug("CONSTRUCT VideoEditTabSubtitle");
    setObjectName(QStringLiteral("tabSubtitle"));
    m_enable->setObjectName(QStringLiteral("enableSubtitle"));
    m_enable->setAccessibleName(m_enable->text());
    m_custom->setObjectName(QStringLiteral("customStyle"));
    m_custom->setAccessibleName(m_custom->text());
    m_path->setObjectName(QStringLiteral("subtitlePath"));
    m_path->setAccessibleName(tr("Subtitle File"));
    // The line edit is read-only, so the text changes only through Browse, Reset or a failed
    // preview, each of which fires editTextChanged.
    m_path->setEditable(true);
    m_path->lineEdit()->setReadOnly(true);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_browse->setAccessibleName(tr("Select File"));

    auto *apply = new QPushButton(tr("Apply"), this);
    apply->setObjectName(QStringLiteral("btnApply"));
    apply->setAccessibleName(apply->text());
    auto *reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("btnReset"));
    reset->setAccessibleName(reset->text());

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_enable, 0, 0, 1, 2);
    grid->addWidget(m_path, 0, 2, 1, 3);
    grid->addWidget(m_browse, 0, 5);
    grid->addWidget(m_custom, 1, 0, 1, 2);
    m_fontRow.addTo(grid, 2);
    int row = 3;
    for (SliderSpinPair *pair : {m_transparency, m_horSpace, m_verSpace}) {
        grid->addWidget(new QLabel(pair->slider()->accessibleName(), this), row, 0);
        grid->addWidget(pair->slider(), row, 1, 1, 3);
        grid->addWidget(pair->spin(), row++, 4);
    }
    grid->addWidget(apply, row, 4);
    grid->addWidget(reset, row, 5);
    grid->setRowStretch(row + 1, 1);

    qDebug("connect sigs");
    connect(m_browse, &QPushButton::clicked, this, &VideoEditTabSubtitle::onSubtitleFileSelectBtnClicked);
    connect(apply, &QPushButton::clicked, this, &VideoEditTabSubtitle::onBtnApplyClicked);
    connect(reset, &QPushButton::clicked, this, &VideoEditTabSubtitle::onBtnResetClicked);
    connect(m_path, &QComboBox::editTextChanged, this, &VideoEditTabSubtitle::onSubtitleFileSelected);
    connect(m_enable, &QCheckBox::stateChanged, this, &VideoEditTabSubtitle::onEnableSubtitleStateChanged);
    connect(m_custom, &QCheckBox::stateChanged, this, &VideoEditTabSubtitle::onEnableCustomizeStateChanged);
    m_fontRow.connectTo(this);
    for (SliderSpinPair *pair : {m_transparency, m_horSpace, m_verSpace})
        connect(pair, &SliderSpinPair::valueChanged, this, &VideoEditTabSubtitle::onPairValueChanged);
    // Sets the starting enabled state from the two checkboxes before any item is loaded.
    enableStyleControls();
}

void VideoEditTabSubtitle::setItem(VideoInfo *item)
{
    // A null item is ignored, and the tab keeps its previous item.
    if (!item)
        return;
    m_item = item;
    onBtnResetClicked();
}

void VideoEditTabSubtitle::preview()
{
    if (m_loading)
        return;
    EnginePlayer *player = getEnginePlayer();
    const QString path = m_path->currentText();
    // Whitespace-only paths count as empty.
    if (path.trimmed().isEmpty()) {
        // The previous item's subtitle must not stay on screen.
        player->setSubtitle(1, "", "", 0, "", 0, 0, 0, 0, 0, 0);
        return;
    }
    // The temp folder is passed with a trailing slash, kept alive in folder while its raw pointer
    // is used below.
    const QByteArray folder = (VideoUserConfig::instance()->tempFolder() + QLatin1Char('/')).toUtf8();
    // Transparency goes from the slider's 0..100 percent to the stored scale, with the item's
    // stored value, or -1 without an item, passed along to ColorPacking.
    const int64_t colour = ColorPacking::subtitleColor(
        EditChoiceLists::currentColor(m_color),
        ColorPacking::transparencyFromPercent(m_transparency->value(),
                                              m_item ? m_item->editSettings.subtitle.transparency : -1));
    const int result =
        player->setSubtitle(m_enable->isChecked() ? 0 : 1, path.toUtf8().constData(), folder.constData(),
                            m_custom->isChecked() ? 1 : 0, m_font->currentText().toUtf8().constData(),
                            EditChoiceLists::currentSize(m_size), colour, m_horSpace->value(),
                            m_verSpace->value(), m_style->currentData().toInt(), 0);
    // Clearing the path and unchecking enable each fire a signal that runs preview again; the
    // first ends in the empty-path branch that clears the player.
    if (result < 0) {
        AppMessageBox::critical(tr("Error"), tr("incorrect subtitle file!"));
        m_path->setEditText(QString());
        m_enable->setChecked(false);
    }
}

void VideoEditTabSubtitle::onSubtitleFileSelectBtnClicked()
{
    const QString path = AppFileDialog::getOpenFileName(this, tr("Select File"), QString(),
                                                        tr("subtitle files(*.srt *.ass *.ssa)"));
    // A cancelled dialog returns an empty path, leaving the current file in place.
    if (!path.isEmpty())
        m_path->setEditText(path);
}

void VideoEditTabSubtitle::onColorSelectionActivated(int index)
{
    // Only the custom entry opens a chooser, and the preview runs only when chooseCustomColor
    // returns true.
    if (EditChoiceLists::isCustomEntry(m_color, index) && EditChoiceLists::chooseCustomColor(m_color, this))
        preview();
}

void VideoEditTabSubtitle::enableStyleControls()
{
    const bool enabled = m_enable->isChecked();
    // The style controls need both boxes: with enable off, custom is disabled too and its tick no
    // longer counts.
    const bool custom = enabled && m_custom->isChecked();
    m_path->setEnabled(enabled);
    m_browse->setEnabled(enabled);
    m_custom->setEnabled(enabled);
    for (QComboBox *combo : {m_font, m_color, m_size, m_style})
        combo->setEnabled(custom);
    for (SliderSpinPair *pair : {m_transparency, m_horSpace, m_verSpace})
        pair->setEnabled(custom);
}

void VideoEditTabSubtitle::onEnableSubtitleStateChanged(int)
{
    enableStyleControls();
    preview();
}

void VideoEditTabSubtitle::onEnableCustomizeStateChanged(int)
{
    enableStyleControls();
    preview();
}

void VideoEditTabSubtitle::onSubtitleFileSelected(const QString &)
{
    preview();
}

void VideoEditTabSubtitle::onFontNameChanged(const QString &)
{
    preview();
}

void VideoEditTabSubtitle::onFontColorChanged(int)
{
    preview();
}

void VideoEditTabSubtitle::onFontSizeChanged(const QString &)
{
    preview();
}

void VideoEditTabSubtitle::onFontStyleChanged(int)
{
    preview();
}

void VideoEditTabSubtitle::onPairValueChanged(int)
{
    preview();
}

void VideoEditTabSubtitle::onBtnResetClicked()
{
    if (!m_item)
        return;
    const SubtitleSettings &s = m_item->editSettings.subtitle;
    // Each setter below would otherwise run preview() with half the controls still from the
    // previous item.
    m_loading = true;
    m_enable->setChecked(s.enabled != 0);
    m_custom->setChecked(s.customStyle != 0);
    m_path->setEditText(s.filePath);
    m_font->setEditText(s.fontName);
    EditChoiceLists::selectColor(m_color, s.color);
    EditChoiceLists::selectSize(m_size, s.fontSize);
    const int style = m_style->findData(s.fontStyle);
    if (style >= 0)
        m_style->setCurrentIndex(style);
    // Ranges are set before values so a value is not clamped to the previous item's range; spaces
    // run from 0 to the picture's width or height, never below 0.
    m_transparency->setRange(0, 100);
    m_horSpace->setRange(0, qMax(0, m_item->width));
    m_verSpace->setRange(0, qMax(0, m_item->height));
    // The stored transparency is shown as a 0..100 percent.
    m_transparency->setValue(ColorPacking::transparencyPercent(s.transparency));
    m_horSpace->setValue(s.horizontalSpace);
    m_verSpace->setValue(s.verticalSpace);
    m_loading = false;
    // Enabled states and the single preview come after m_loading is lowered.
    enableStyleControls();
    preview();
}

void VideoEditTabSubtitle::onBtnApplyClicked()
{
    if (!m_item)
        return;
    SubtitleSettings &s = m_item->editSettings.subtitle;
    const QColor color = EditChoiceLists::currentColor(m_color);
    bool changed = false;
    // Assigns and notes a change only when the value differs, so Apply with nothing changed leaves
    // modified alone.
    const auto store = [&changed](auto &member, const auto &value) {
        if (member != value) {
            member = value;
            changed = true;
        }
    };
    store(s.color, color);
    // colorName takes QColor::name(), the "#rrggbb" form.
    store(s.colorName, color.name());
    store(s.fontName, m_font->currentText());
    store(s.customStyle, m_custom->isChecked() ? 1 : 0);
    store(s.enabled, m_enable->isChecked() ? 1 : 0);
    store(s.horizontalSpace, m_horSpace->value());
    store(s.verticalSpace, m_verSpace->value());
    store(s.fontSize, EditChoiceLists::currentSize(m_size));
    store(s.filePath, m_path->currentText());
    store(s.fontStyle, m_style->currentData().toInt());
    // The current stored transparency is passed to the conversion along with the percent.
    store(s.transparency, ColorPacking::transparencyFromPercent(m_transparency->value(), s.transparency));
    // modified is only raised here, never lowered.
    if (changed)
        s.modified = true;
}
