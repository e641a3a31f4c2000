#pragma once

#include "edit/fontstylerow.h"

#include <QRect>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class SliderSpinPair;
class VideoInfo;

// The editor's "Watermark" tab: a picture or a line of text laid over the video, previewed on the
// player as it changes.
class VideoEditTabWatermark : public QWidget
{
    Q_OBJECT
public:
    explicit VideoEditTabWatermark(QWidget *parent = nullptr);

    void setItem(VideoInfo *item);
    // The item left the list: nothing may be read or written through it any more.
    void forgetItem() { m_item = nullptr; }
    VideoInfo *item() const { return m_item; }
    void preview();
    // Where the watermark stands in the video's pixels (roughly, for text); empty when none is on.
    QRect placedRect() const;
    // Moves the watermark's top-left corner there, as the two space boxes would.
    void moveTo(const QPoint &topLeft);

    QCheckBox *enableBox() const { return m_enable; }
    QRadioButton *imageRadio() const { return m_image; }
    QRadioButton *textRadio() const { return m_text; }
    QComboBox *pathCombo() const { return m_path; }
    QLineEdit *textEdit() const { return m_textEdit; }
    QComboBox *fontCombo() const { return m_font; }
    QComboBox *colorCombo() const { return m_color; }
    QComboBox *sizeCombo() const { return m_size; }
    QComboBox *styleCombo() const { return m_style; }
    SliderSpinPair *transparency() const { return m_transparency; }
    SliderSpinPair *horizontalSpace() const { return m_horSpace; }
    SliderSpinPair *verticalSpace() const { return m_verSpace; }
    QSpinBox *imageWidth() const { return m_imageWidth; }
    QSpinBox *imageHeight() const { return m_imageHeight; }

public slots:
    void onWaterImageSelectBtnClicked();
    void onColorSelectionActivated(int index);
    void onBtnResetClicked();
    void onBtnApplyClicked();
    void onEnableWatermarkChanged(int state);
    void onImageTypeChanged(bool checked);
    void onTextTypeChanged(bool checked);
    void onWaterImageChanged(const QString &path);
    void onWaterTextChanged(const QString &text);
    void onFontNameChanged(const QString &name);
    void onFontColorChanged(int index);
    void onFontSizeChanged(const QString &size);
    void onFontStyleChanged(int index);
    void onPairValueChanged(int value);
    void onSpinImageWidthChanged(int value);
    void onSpinImageHeightChanged(int value);

private:
    void enableControls();
    void updatePositionRanges();
    int videoWidth() const;
    int videoHeight() const;
    static void removeImage();
    static void removeText();

    VideoInfo *m_item = nullptr;
    bool m_loading = false;
    QCheckBox *m_enable;
    QRadioButton *m_image;
    QRadioButton *m_text;
    QComboBox *m_path;
    QPushButton *m_browse;
    QLineEdit *m_textEdit;
    FontStyleRow m_fontRow;
    QComboBox *m_font;
    QComboBox *m_color;
    QComboBox *m_size;
    QComboBox *m_style;
    SliderSpinPair *m_transparency;
    SliderSpinPair *m_horSpace;
    SliderSpinPair *m_verSpace;
    QSpinBox *m_imageWidth;
    QSpinBox *m_imageHeight;
};
