/*
 * Edits an item's crop rectangle, zoom shape and aspect lock, keeping four spin boxes, the zoom
 * combo and the checkbox in step with a VideoSelector frame over the preview. setItem and Reset
 * load VideoEditSettings into the controls and the selector; Apply copies the controls back and
 * raises cropModified only for values that differ. While the lock is on, editing width or height
 * recomputes the other side, and m_followingRatio keeps that recomputation from echoing back or
 * from reshaping a rectangle written from the frame.
 */
#include "edit/videoedittabcrop.h"

#include "edit/videoselector.h"
#include "media/videoinfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

VideoEditTabCrop::VideoEditTabCrop(VideoSelector *selector, QWidget *parent)
    : QWidget(parent), m_selector(selector), m_zoom(new QComboBox(this)),
      m_spinLeft(makeSpin(QStringLiteral("spinLeft"), tr("Left:"))),
      m_spinTop(makeSpin(QStringLiteral("spinTop"), tr("Top:"))),
      m_spinWidth(makeSpin(QStringLiteral("spinWidth"), tr("Width"))),
      m_spinHeight(makeSpin(QStringLiteral("spinHeight"), tr("Height"))),
      m_keepRatio(new QCheckBox(tr("Keep Aspect Ratio"), this))
{
    setObjectName(QStringLiteral("tabCrop"));
    m_zoom->setObjectName(QStringLiteral("zoomCombo"));
    m_zoom->setAccessibleName(tr("Zoom:"));
    // Item data are the zoomMode codes stored in VideoEditSettings; Reset and Apply go through
    // findData and currentData, never the index.
    m_zoom->addItem(tr("Keep Original"), 0);
    m_zoom->addItem(tr("Full Screen"), 1);
    m_zoom->addItem(QStringLiteral("16:9"), 2);
    m_zoom->addItem(QStringLiteral("4:3"), 3);
    m_zoom->addItem(QStringLiteral("3:2"), 4);
    m_keepRatio->setObjectName(QStringLiteral("keepRatio"));
    m_keepRatio->setAccessibleName(m_keepRatio->text());

    auto *apply = new QPushButton(tr("Apply"), this);
    apply->setObjectName(QStringLiteral("btnApply"));
    apply->setAccessibleName(apply->text());
    auto *reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("btnReset"));
    reset->setAccessibleName(reset->text());
    auto *tip = new QLabel(
        tr("Tip:") + QLatin1Char(' ') +
            tr("Ctrl+Arrow key: Adjust the crop area location; Shift+Arrow key:Zoom the crop area."),
        this);
    tip->setWordWrap(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Zoom:"), this), 0, 0);
    grid->addWidget(m_zoom, 0, 1, 1, 3);
    grid->addWidget(m_keepRatio, 0, 4, 1, 2);
    grid->addWidget(new QLabel(tr("Left:"), this), 1, 0);
    grid->addWidget(m_spinLeft, 1, 1);
    grid->addWidget(new QLabel(tr("Top:"), this), 1, 2);
    grid->addWidget(m_spinTop, 1, 3);
    grid->addWidget(new QLabel(tr("Cropped Area Size:"), this), 2, 0);
    grid->addWidget(m_spinWidth, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("x"), this), 2, 2, Qt::AlignCenter);
    grid->addWidget(m_spinHeight, 2, 3);
    grid->addWidget(tip, 3, 0, 1, 6);
    grid->addWidget(apply, 4, 4);
    grid->addWidget(reset, 4, 5);
    grid->setRowStretch(5, 1);

    // Connected only after the combo is filled, so its first entry becoming current does not reach
    // the selector during construction.
    connect(m_spinLeft, &QSpinBox::valueChanged, this, &VideoEditTabCrop::onSpinLeftChanged);
    connect(m_spinTop, &QSpinBox::valueChanged, this, &VideoEditTabCrop::onSpinTopChanged);
    connect(m_spinWidth, &QSpinBox::valueChanged, this, &VideoEditTabCrop::onSpinWidthChanged);
    connect(m_spinHeight, &QSpinBox::valueChanged, this, &VideoEditTabCrop::onSpinHeightChanged);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &VideoEditTabCrop::onZoomCurrentIndexChanged);
    connect(m_keepRatio, &QCheckBox::stateChanged, this, &VideoEditTabCrop::onKeepRatioStateChanged);
    connect(apply, &QPushButton::clicked, this, &VideoEditTabCrop::onBtnApplyClicked);
    connect(reset, &QPushButton::clicked, this, &VideoEditTabCrop::onBtnResetClicked);
}

QSpinBox *VideoEditTabCrop::makeSpin(const QString &name, const QString &accessibleName)
{
    auto *spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setAccessibleName(accessibleName);
    spin->setRange(0, 999999);
    spin->setSingleStep(1);
    return spin;
}

void VideoEditTabCrop::setItem(VideoInfo *item)
{
    // A null item is ignored, and the previous item and controls stay.
    if (!item)
        return;
    m_item = item;
    onBtnResetClicked();
}

void VideoEditTabCrop::onSpinLeftChanged(int value)
{
    qDebug("OnSpinLeftChanged, Value = [%d]", value);
}

void VideoEditTabCrop::onSpinTopChanged(int) {}

QSize VideoEditTabCrop::zoomRatio(int zoomMode)
{
    switch (zoomMode) {
    case 1:
        // Full Screen uses the primary screen's available size as the ratio, e.g. 1920x1040; with
        // no screen it returns (-1, -1) like Keep Original.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            return screen->availableGeometry().size();
        return {-1, -1};
    case 2:
        return {16, 9};
    case 3:
        return {4, 3};
    case 4:
        return {3, 2};
    default:
        return {-1, -1};
    }
}

QSize VideoEditTabCrop::ratioInForce() const
{
    // An empty QSize has width -1, which followRatio reads as no ratio.
    if (!m_keepRatio->isChecked() || !m_item)
        return {};
    const QSize ratio = zoomRatio(m_zoom->currentData().toInt());
    // "Keep Original" keeps the picture's own shape.
    return ratio.width() > 0 ? ratio : QSize(m_item->width, m_item->height);
}

void VideoEditTabCrop::followRatio(QSpinBox *changed, int value)
{
    // The ratio is kept in picture pixels, where the typed size is: the other side follows
    // exactly instead of through the rounding of the frame on screen.
    const QSize ratio = ratioInForce();
    // The flag is set while this method or showSelection writes a spin, so the spin's own
    // valueChanged coming back here returns at once instead of recomputing the first side.
    if (m_followingRatio || ratio.width() <= 0 || ratio.height() <= 0)
        return;
    m_followingRatio = true;
    // At 16:9, typing width 1000 gives height qRound64(562.5) = 563, and typing height 540 gives
    // width 960.
    if (changed == m_spinWidth)
        m_spinHeight->setValue(int(qRound64(double(value) * ratio.height() / ratio.width())));
    else
        m_spinWidth->setValue(int(qRound64(double(value) * ratio.width() / ratio.height())));
    m_followingRatio = false;
}

void VideoEditTabCrop::showSelection(const QRect &rect)
{
    // A rectangle from the frame already has its shape: write it as it is.
    const bool following = m_followingRatio;
    // The previous flag is restored rather than cleared, so a call made while followRatio holds it
    // does not end that guard early.
    m_followingRatio = true;
    m_spinLeft->setValue(rect.left());
    m_spinTop->setValue(rect.top());
    // QRect's right and bottom are inclusive, hence the +1: left 10 to right 19 is width 10.
    m_spinWidth->setValue(rect.right() - rect.left() + 1);
    m_spinHeight->setValue(rect.bottom() - rect.top() + 1);
    m_followingRatio = following;
}

void VideoEditTabCrop::onSpinWidthChanged(int value)
{
    followRatio(m_spinWidth, value);
}

void VideoEditTabCrop::onSpinHeightChanged(int value)
{
    followRatio(m_spinHeight, value);
}

void VideoEditTabCrop::onZoomCurrentIndexChanged(int index)
{
    const QSize ratio = zoomRatio(m_zoom->itemData(index).toInt());
    // Keep Original, and Full Screen without a screen, hand (-1, -1) to the selector.
    m_selector->setCurrentRatio(ratio.width(), ratio.height());
}

void VideoEditTabCrop::onKeepRatioStateChanged(int state)
{
    // The combo is usable only while the lock is on.
    m_zoom->setEnabled(state == Qt::Checked);
    m_selector->setKeepRatio(state == Qt::Checked);
}

void VideoEditTabCrop::onBtnResetClicked()
{
    if (!m_item)
        return;
    VideoEditSettings &e = m_item->editSettings;
    // An unknown stored zoomMode leaves the combo as it is; a real change fires
    // onZoomCurrentIndexChanged and so updates the selector's ratio.
    const int zoom = m_zoom->findData(e.zoomMode);
    if (zoom >= 0)
        m_zoom->setCurrentIndex(zoom);
    // A zero size means not set yet: the item's full width and height are written into the
    // settings themselves, without raising cropModified.
    if (e.cropWidth == 0)
        e.cropWidth = m_item->width;
    if (e.cropHeight == 0)
        e.cropHeight = m_item->height;
    const QRect crop(e.cropLeft, e.cropTop, e.cropWidth, e.cropHeight);
    m_selector->setSelectedArea(crop);
    // The selector refuses a rectangle it cannot show yet; the spins still belong to this item.
    for (auto [spin, value] :
         {std::pair{m_spinLeft, crop.left()}, std::pair{m_spinTop, crop.top()},
          std::pair{m_spinWidth, crop.width()}, std::pair{m_spinHeight, crop.height()}}) {
        if (spin->value() != value) {
            // Blocked so the lock does not resize the other side from a half-loaded pair, e.g.
            // width loaded before height.
            const QSignalBlocker blocker(spin);
            spin->setValue(value);
        }
    }
    m_keepRatio->setChecked(e.keepAspectRatio);
    // setChecked emits nothing when the state is unchanged, so the slot is called directly to
    // bring the combo and selector in line.
    onKeepRatioStateChanged(m_keepRatio->checkState());
}

void VideoEditTabCrop::onBtnApplyClicked()
{
    if (!m_item)
        return;
    VideoEditSettings &e = m_item->editSettings;
    for (auto [spin, stored] :
         {std::pair{m_spinLeft, &e.cropLeft}, std::pair{m_spinTop, &e.cropTop},
          std::pair{m_spinWidth, &e.cropWidth}, std::pair{m_spinHeight, &e.cropHeight}}) {
        // cropModified is only ever raised here, never lowered; unchanged values leave it as it
        // was.
        if (spin->value() != *stored) {
            *stored = spin->value();
            e.cropModified = true;
        }
    }
    if (m_keepRatio->isChecked() != e.keepAspectRatio) {
        e.keepAspectRatio = m_keepRatio->isChecked();
        e.cropModified = true;
    }
    // zoomMode is stored without raising cropModified, so changing only the zoom entry does not
    // make the item count as edited.
    e.zoomMode = m_zoom->currentData().toInt();
}
