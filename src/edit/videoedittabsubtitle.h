#pragma once

#include "edit/fontstylerow.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class SliderSpinPair;
class VideoInfo;

// The editor's "Subtitle" tab: an external subtitle file drawn into the picture, in its own style
// or one of the user's, previewed on the player as it changes.
class VideoEditTabSubtitle : public QWidget
{
    Q_OBJECT
public:
    explicit VideoEditTabSubtitle(QWidget *parent = nullptr);

    void setItem(VideoInfo *item);
    // The item left the list: nothing may be read or written through it any more.
    void forgetItem() { m_item = nullptr; }
    VideoInfo *item() const { return m_item; }
    void preview();

    QCheckBox *enableBox() const { return m_enable; }
    QCheckBox *customStyleBox() const { return m_custom; }
    QComboBox *pathCombo() const { return m_path; }
    QComboBox *fontCombo() const { return m_font; }
    QComboBox *colorCombo() const { return m_color; }
    QComboBox *sizeCombo() const { return m_size; }
    QComboBox *styleCombo() const { return m_style; }
    SliderSpinPair *transparency() const { return m_transparency; }
    SliderSpinPair *horizontalSpace() const { return m_horSpace; }
    SliderSpinPair *verticalSpace() const { return m_verSpace; }

public slots:
    void onSubtitleFileSelectBtnClicked();
    void onColorSelectionActivated(int index);
    void onBtnResetClicked();
    void onBtnApplyClicked();
    void onSubtitleFileSelected(const QString &path);
    void onEnableSubtitleStateChanged(int state);
    void onEnableCustomizeStateChanged(int state);
    void onFontNameChanged(const QString &name);
    void onFontColorChanged(int index);
    void onFontSizeChanged(const QString &size);
    void onFontStyleChanged(int index);
    void onPairValueChanged(int value);

private:
    void enableStyleControls();

    VideoInfo *m_item = nullptr;
    // Reset loads many controls; one preview at its end is enough.
    bool m_loading = false;
    QCheckBox *m_enable;
    QCheckBox *m_custom;
    QComboBox *m_path;
    QPushButton *m_browse;
    FontStyleRow m_fontRow;
    QComboBox *m_font;
    QComboBox *m_color;
    QComboBox *m_size;
    QComboBox *m_style;
    SliderSpinPair *m_transparency;
    SliderSpinPair *m_horSpace;
    SliderSpinPair *m_verSpace;
};
