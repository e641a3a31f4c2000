/*
 * Drives the effect tab: four -100..100 sliders and two combos push each change straight to the
 * engine player for preview, and the item's VideoEditSettings change only through Apply. setItem
 * and Reset load the stored values into the controls and then replay them all onto the player.
 * Apply copies every control back and raises effectModified when any value differs. previewEffect
 * and previewDeinterlace are static and act only on the player, never on the item.
 */
#include "edit/videoedittabeffect.h"

#include "convert/itemedits.h"
#include "engine/engineaccess.h"
#include "media/videoinfo.h"
#include "mediaengine/engineplayer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

VideoEditTabEffect::VideoEditTabEffect(QWidget *parent)
    : QWidget(parent), m_brightness(makeSlider(QStringLiteral("sliderBrightness"), tr("Brightness"))),
      m_contrast(makeSlider(QStringLiteral("sliderContrast"), tr("Contrast"))),
      m_saturation(makeSlider(QStringLiteral("sliderSaturation"), tr("Saturation"))),
      m_amplifier(makeSlider(QStringLiteral("sliderAmplifier"), tr("Amplifier"))),
      m_effect(new QComboBox(this)), m_deinterlace(new QComboBox(this))
{
    setObjectName(QStringLiteral("tabEffect"));
    m_effect->setObjectName(QStringLiteral("effectCombo"));
    m_effect->setAccessibleName(tr("Effect"));
    // Entries are not in code order (Deshake, code 2, is second), so effect codes must be mapped
    // through itemData and findData, not used as indices.
    m_effect->addItem(tr("No Effect"), int(VideoEditSettings::NoEffect));
    m_effect->addItem(tr("Deshake"), int(VideoEditSettings::Deshake));
    m_effect->addItem(tr("Sharp"), int(VideoEditSettings::Sharp));
    m_effect->addItem(tr("Blur"), int(VideoEditSettings::Blur));
    m_effect->addItem(tr("Negate"), int(VideoEditSettings::Negate));
    m_deinterlace->setObjectName(QStringLiteral("deinterlaceCombo"));
    m_deinterlace->setAccessibleName(tr("Deinterlacing"));
    const QStringList modes = {tr("None"), tr("Repeat Odd Field"), tr("Repeat Even Field"),
                               tr("Odd Interpolate"), tr("Even Interpolate")};
    // Here the item data equals the index, from 0 None to 4 Even Interpolate, matching
    // deinterlaceOption.
    for (int i = 0; i < modes.size(); ++i)
        m_deinterlace->addItem(modes.at(i), i);

    auto *apply = new QPushButton(tr("Apply"), this);
    apply->setObjectName(QStringLiteral("btnApply"));
    apply->setAccessibleName(apply->text());
    auto *reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("btnReset"));
    reset->setAccessibleName(reset->text());

    auto *grid = new QGridLayout(this);
    int row = 0;
    for (QSlider *slider : {m_brightness, m_contrast, m_saturation, m_amplifier}) {
        grid->addWidget(new QLabel(slider->accessibleName(), this), row, 0);
        grid->addWidget(new QLabel(QStringLiteral("-100"), this), row, 1);
        grid->addWidget(slider, row, 2);
        grid->addWidget(new QLabel(QStringLiteral("100"), this), row, 3);
        ++row;
    }
    grid->addWidget(new QLabel(tr("Effect"), this), row, 0);
    grid->addWidget(m_effect, row++, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Deinterlacing"), this), row, 0);
    grid->addWidget(m_deinterlace, row++, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(reset);
    grid->addLayout(buttons, row++, 0, 1, 4);
    grid->setRowStretch(row, 1);

    // Connections come after the combos are filled, so no preview reaches the player while the tab
    // is built.
    connect(m_brightness, &QSlider::valueChanged, this, &VideoEditTabEffect::onBrightnessChanged);
    connect(m_contrast, &QSlider::valueChanged, this, &VideoEditTabEffect::onContrastChanged);
    connect(m_saturation, &QSlider::valueChanged, this, &VideoEditTabEffect::onSaturationChanged);
    connect(m_amplifier, &QSlider::valueChanged, this, &VideoEditTabEffect::onAmplifierChanged);
    connect(m_effect, &QComboBox::currentIndexChanged, this, &VideoEditTabEffect::onCBEffectOptionChanged);
    connect(m_deinterlace, &QComboBox::currentIndexChanged, this,
            &VideoEditTabEffect::onCBDeinterlacingnChanged);
    connect(apply, &QPushButton::clicked, this, &VideoEditTabEffect::onBtnApplyClicked);
    connect(reset, &QPushButton::clicked, this, &VideoEditTabEffect::onBtnResetClicked);
}

QSlider *VideoEditTabEffect::makeSlider(const QString &name, const QString &label)
{
    auto *slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(name);
    slider->setAccessibleName(label);
    // The range matches the -100 and 100 labels placed beside each slider.
    slider->setRange(-100, 100);
    slider->setTickPosition(QSlider::TicksAbove);
    slider->setTickInterval(10);
    return slider;
}

void VideoEditTabEffect::setItem(VideoInfo *item)
{
    // A null item is ignored, and the tab keeps its previous item.
    if (!item)
        return;
    m_item = item;
    onBtnResetClicked();
}

void VideoEditTabEffect::onBrightnessChanged(int value)
{
    // Each picture slider is forwarded as its raw -100..100 value.
    getEnginePlayer()->setBrightness(value);
}

void VideoEditTabEffect::onContrastChanged(int value)
{
    getEnginePlayer()->setContrast(value);
}

void VideoEditTabEffect::onSaturationChanged(int value)
{
    getEnginePlayer()->setSaturation(value);
}

void VideoEditTabEffect::onAmplifierChanged(int value)
{
    // The conversion's own mapping, apart from the volume the dialog's slider drives.
    getEnginePlayer()->setVolumeGain(value);
}

void VideoEditTabEffect::previewEffect(int effect)
{
    // Codes outside NoEffect..Negate leave the player untouched.
    if (effect < 0 || effect > 4)
        return;
    EnginePlayer *player = getEnginePlayer();
    // No Effect sets blur, negate, deshake and sharpen to 1 directly on the player; each other
    // code goes to ItemEdits::applyEffectOption.
    if (effect == VideoEditSettings::NoEffect) {
        player->setBlur(1);
        player->setNegate(1);
        player->setDeshake(1);
        player->setSharpen(1);
        return;
    }
    ItemEdits::applyEffectOption(*player, effect);
}

void VideoEditTabEffect::previewDeinterlace(int mode)
{
    ItemEdits::applyDeinterlace(*getEnginePlayer(), mode);
}

// The signal gives an index; the player is given the effect code stored with that entry.
void VideoEditTabEffect::onCBEffectOptionChanged(int index)
{
    previewEffect(m_effect->itemData(index).toInt());
}

void VideoEditTabEffect::onCBDeinterlacingnChanged(int index)
{
    previewDeinterlace(m_deinterlace->itemData(index).toInt());
}

void VideoEditTabEffect::preview()
{
    // Sends every control's current value, changed or not, so the player matches the tab as a
    // whole.
    onBrightnessChanged(m_brightness->value());
    onContrastChanged(m_contrast->value());
    onSaturationChanged(m_saturation->value());
    onAmplifierChanged(m_amplifier->value());
    previewEffect(m_effect->currentData().toInt());
    previewDeinterlace(m_deinterlace->currentData().toInt());
}

void VideoEditTabEffect::onBtnApplyClicked()
{
    if (!m_item)
        return;
    VideoEditSettings &e = m_item->editSettings;
    // Each pair links a stored member to its control's value; effect and deinterlace store item
    // data codes, not combo indices.
    const std::pair<int *, int> values[] = {{&e.brightness, m_brightness->value()},
                                            {&e.contrast, m_contrast->value()},
                                            {&e.saturation, m_saturation->value()},
                                            {&e.amplifier, m_amplifier->value()},
                                            {&e.effectOption, m_effect->currentData().toInt()},
                                            {&e.deinterlaceOption, m_deinterlace->currentData().toInt()}};
    for (const auto &[stored, value] : values) {
        if (*stored != value) {
            *stored = value;
            // Raised on any difference and never lowered here, so applying the stored values again
            // keeps an earlier edit marked.
            e.effectModified = true;
        }
    }
}

void VideoEditTabEffect::onBtnResetClicked()
{
    if (!m_item)
        return;
    const VideoEditSettings &e = m_item->editSettings;
    m_brightness->setValue(e.brightness);
    m_contrast->setValue(e.contrast);
    m_saturation->setValue(e.saturation);
    m_amplifier->setValue(e.amplifier);
    // A stored code the combo does not list leaves the combo's current entry in place.
    const int effect = m_effect->findData(e.effectOption);
    if (effect >= 0)
        m_effect->setCurrentIndex(effect);
    const int mode = m_deinterlace->findData(e.deinterlaceOption);
    if (mode >= 0)
        m_deinterlace->setCurrentIndex(mode);
    // setValue and setCurrentIndex emit nothing for an unchanged value, so this replay covers
    // controls whose value was already right.
    preview();
}
