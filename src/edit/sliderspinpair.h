#pragma once

#include <QObject>

class QSlider;
class QSpinBox;
class QWidget;

// A slider and a spin box showing one value: either one moved sets the other, and the change is
// reported once.
class SliderSpinPair : public QObject
{
    Q_OBJECT
public:
    SliderSpinPair(const QString &name, const QString &accessibleName, QWidget *parent);

    QSlider *slider() const { return m_slider; }
    QSpinBox *spin() const { return m_spin; }
    int value() const;
    void setRange(int minimum, int maximum);
    void setValue(int value);
    void setEnabled(bool enabled);

signals:
    void valueChanged(int value);

public slots:
    void onSliderValueChanged(int value);
    void onSpinValueChanged(int value);

private:
    QSlider *m_slider;
    QSpinBox *m_spin;
    bool m_sliderWriting = false;
    bool m_spinWriting = false;
};
