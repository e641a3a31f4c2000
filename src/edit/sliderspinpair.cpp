/*
 * Keeps a slider and a spin box in step; the two writing flags break the echo, so each change is
 * emitted once, always carrying the slider's value.
 */
#include "edit/sliderspinpair.h"

#include <QSlider>
#include <QSpinBox>

SliderSpinPair::SliderSpinPair(const QString &name, const QString &accessibleName, QWidget *parent)
    : QObject(parent), m_slider(new QSlider(Qt::Horizontal, parent)), m_spin(new QSpinBox(parent))
{
    m_slider->setObjectName(QStringLiteral("slider") + name);
    m_slider->setAccessibleName(accessibleName);
    m_spin->setObjectName(QStringLiteral("spin") + name);
    m_spin->setAccessibleName(accessibleName);
    connect(m_slider, &QSlider::valueChanged, this, &SliderSpinPair::onSliderValueChanged);
    connect(m_spin, &QSpinBox::valueChanged, this, &SliderSpinPair::onSpinValueChanged);
}

int SliderSpinPair::value() const
{
    return m_slider->value();
}

void SliderSpinPair::setRange(int minimum, int maximum)
{
    // A maximum below the minimum is raised to it, so both widgets share one range that is never
    // empty.
    maximum = qMax(minimum, maximum);
    m_slider->setRange(minimum, maximum);
    m_spin->setRange(minimum, maximum);
}

void SliderSpinPair::setValue(int value)
{
    // The slider clamps the value, and its own signal already updates the spin and emits if the
    // value changed; the second write copies the clamped value over when no signal fired.
    m_slider->setValue(value);
    m_spin->setValue(m_slider->value());
}

void SliderSpinPair::setEnabled(bool enabled)
{
    m_slider->setEnabled(enabled);
    m_spin->setEnabled(enabled);
}

void SliderSpinPair::onSliderValueChanged(int value)
{
    if (m_spinWriting)
        return;
    // The flag makes the spin's echo into onSpinValueChanged return early, so this change is
    // reported only here.
    m_sliderWriting = true;
    m_spin->setValue(value);
    m_sliderWriting = false;
    emit valueChanged(value);
}

void SliderSpinPair::onSpinValueChanged(int value)
{
    if (m_sliderWriting)
        return;
    m_spinWriting = true;
    m_slider->setValue(value);
    m_spinWriting = false;
    emit valueChanged(m_slider->value());
}
