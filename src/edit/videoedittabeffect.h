#pragma once

#include <QWidget>

class QComboBox;
class QSlider;
class VideoInfo;

// The editor's "Effect" tab: picture adjustments, the sound amplifier, one picture effect and a
// deinterlacing mode, previewed on the player as they change.
class VideoEditTabEffect : public QWidget
{
    Q_OBJECT
public:
    explicit VideoEditTabEffect(QWidget *parent = nullptr);

    void setItem(VideoInfo *item);
    // The item left the list: nothing may be read or written through it any more.
    void forgetItem() { m_item = nullptr; }
    VideoInfo *item() const { return m_item; }
    void preview();

    QSlider *brightnessSlider() const { return m_brightness; }
    QSlider *contrastSlider() const { return m_contrast; }
    QSlider *saturationSlider() const { return m_saturation; }
    QSlider *amplifierSlider() const { return m_amplifier; }
    QComboBox *effectCombo() const { return m_effect; }
    QComboBox *deinterlaceCombo() const { return m_deinterlace; }

public slots:
    void onBrightnessChanged(int value);
    void onContrastChanged(int value);
    void onSaturationChanged(int value);
    void onAmplifierChanged(int value);
    void onCBEffectOptionChanged(int index);
    void onCBDeinterlacingnChanged(int index);
    void onBtnApplyClicked();
    void onBtnResetClicked();

private:
    QSlider *makeSlider(const QString &name, const QString &label);
    static void previewEffect(int effect);
    static void previewDeinterlace(int mode);

    VideoInfo *m_item = nullptr;
    QSlider *m_brightness;
    QSlider *m_contrast;
    QSlider *m_saturation;
    QSlider *m_amplifier;
    QComboBox *m_effect;
    QComboBox *m_deinterlace;
};
