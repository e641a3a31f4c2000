#pragma once

#include <QWidget>

class QPushButton;
class QSlider;

// The play slider of the trim dialog with a start and an end handle below it that mark the
// section. Values run from 0 to the slider's maximum over the kept range.
class VideoTrimDialogSectionChooser : public QWidget
{
    Q_OBJECT
public:
    explicit VideoTrimDialogSectionChooser(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    int maximum() const;
    int value() const;
    void setValue(int value);
    int startValue() const { return m_startValue; }
    int endValue() const { return m_endValue; }
    // Both handles back to the ends of the slider.
    void resetHandles();
    // The handles to these values (a section set by the buttons), without signals.
    void setSection(int startValue, int endValue);

    QSlider *slider() const { return m_slider; }
    QPushButton *startHandle() const { return m_startHandle; }
    QPushButton *endHandle() const { return m_endHandle; }

signals:
    void startValChanged(int value);
    void endValChanged(int value);
    void sliderMoved(int value);
    void chooseStarted();
    void chooseEnd();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *makeHandle(const QString &name, const QString &toolTip);
    void placeHandles();
    bool stepHandle(QPushButton *handle, int key);

    QSlider *m_slider;
    QPushButton *m_startHandle;
    QPushButton *m_endHandle;
    QPushButton *m_grabbed = nullptr;
    int m_grabOffset = 0;
    int m_startValue = 0;
    int m_endValue = 0;
};
