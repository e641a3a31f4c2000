#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QSpinBox;
class VideoInfo;
class VideoSelector;

// The editor's "Crop" tab: the kept rectangle in source pixels, its aspect choice and whether
// dragging keeps it. The frame over the preview is its preview.
class VideoEditTabCrop : public QWidget
{
    Q_OBJECT
public:
    VideoEditTabCrop(VideoSelector *selector, QWidget *parent = nullptr);

    // Stores a non-null item and loads the controls from it.
    void setItem(VideoInfo *item);
    // The item left the list: nothing may be read or written through it any more.
    void forgetItem() { m_item = nullptr; }
    VideoInfo *item() const { return m_item; }
    // The frame is the preview; nothing goes to the player.
    void preview() {}

    QSpinBox *spinLeft() const { return m_spinLeft; }
    QSpinBox *spinTop() const { return m_spinTop; }
    QSpinBox *spinWidth() const { return m_spinWidth; }
    QSpinBox *spinHeight() const { return m_spinHeight; }
    QComboBox *zoomCombo() const { return m_zoom; }
    QCheckBox *keepRatioBox() const { return m_keepRatio; }
    // Writes a selection (picture pixels) into the four spin boxes.
    void showSelection(const QRect &rect);

public slots:
    void onSpinLeftChanged(int value);
    void onSpinTopChanged(int value);
    void onSpinWidthChanged(int value);
    void onSpinHeightChanged(int value);
    void onZoomCurrentIndexChanged(int index);
    void onKeepRatioStateChanged(int state);
    void onBtnResetClicked();
    void onBtnApplyClicked();

private:
    // The shape a zoom entry asks for (-1, -1 for the picture's own).
    static QSize zoomRatio(int zoomMode);
    // Width to height in picture pixels while "Keep Aspect Ratio" is checked; empty otherwise.
    QSize ratioInForce() const;
    void followRatio(QSpinBox *changed, int value);

    QSpinBox *makeSpin(const QString &name, const QString &accessibleName);

    VideoSelector *m_selector;
    VideoInfo *m_item = nullptr;
    QComboBox *m_zoom;
    QSpinBox *m_spinLeft;
    QSpinBox *m_spinTop;
    QSpinBox *m_spinWidth;
    QSpinBox *m_spinHeight;
    QCheckBox *m_keepRatio;
    bool m_followingRatio = false;
};
