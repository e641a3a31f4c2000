/*
 * Edits one item's watermark, either a picture file or a line of text, and mirrors each change on
 * the engine player through preview. preview shows only the chosen kind and clears the other.
 * Reset loads the item's WatermarkSettings into the widgets, Apply writes them back, and until
 * Apply the preview is driven by the widgets alone. m_loading holds preview back while several
 * widgets are set in a row. Position limits depend on the mode and the image size, and
 * updatePositionRanges recomputes them; placedRect and moveTo expose the same position in video
 * pixels to outside code.
 */
#include "edit/videoedittabwatermark.h"

#include "Widgets/lineeditmonitor.h"
#include "convert/itemedits.h"
#include "dialogs/appfiledialog.h"
#include "edit/colorpacking.h"
#include "edit/editchoicelists.h"
#include "edit/sliderspinpair.h"
#include "engine/engineaccess.h"
#include "media/videoinfo.h"
#include "mediaengine/engineplayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

VideoEditTabWatermark::VideoEditTabWatermark(QWidget *parent)
    : QWidget(parent), m_enable(new QCheckBox(tr("Startup Watermark"), this)),
      m_image(new QRadioButton(tr("Image Watermark"), this)),
      m_text(new QRadioButton(tr("Text Watermark"), this)), m_path(new QComboBox(this)),
      m_browse(new QPushButton(tr("Browse"), this)), m_textEdit(new QLineEdit(this)), m_fontRow(this),
      m_font(m_fontRow.font), m_color(m_fontRow.color), m_size(m_fontRow.size), m_style(m_fontRow.style),
      m_transparency(new SliderSpinPair(QStringLiteral("Transparency"), tr("Transparency:"), this)),
      m_horSpace(new SliderSpinPair(QStringLiteral("HorSpace"), tr("Horizontal Space:"), this)),
      m_verSpace(new SliderSpinPair(QStringLiteral("VerSpace"), tr("Vertical Space:"), this)),
      m_imageWidth(new QSpinBox(this)), m_imageHeight(new QSpinBox(this))
{
    setObjectName(QStringLiteral("tabWatermark"));
    m_enable->setObjectName(QStringLiteral("enableWatermark"));
    m_image->setObjectName(QStringLiteral("imageWatermark"));
    m_text->setObjectName(QStringLiteral("textWatermark"));
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(m_enable), static_cast<QAbstractButton *>(m_image),
          static_cast<QAbstractButton *>(m_text)})
        button->setAccessibleName(button->text());
    m_path->setObjectName(QStringLiteral("imagePath"));
    m_path->setAccessibleName(tr("Picture File"));
    m_path->setEditable(true);
    m_path->lineEdit()->setReadOnly(true);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_browse->setAccessibleName(tr("Select Image Files"));
    m_textEdit->setObjectName(QStringLiteral("watermarkText"));
    m_textEdit->setAccessibleName(tr("Text"));
    m_imageWidth->setObjectName(QStringLiteral("spinImageWidth"));
    m_imageWidth->setAccessibleName(tr("Image Width"));
    m_imageHeight->setObjectName(QStringLiteral("spinImageHeight"));
    m_imageHeight->setAccessibleName(tr("Image Height"));

    auto *apply = new QPushButton(tr("Apply"), this);
    apply->setObjectName(QStringLiteral("btnApply"));
    apply->setAccessibleName(apply->text());
    auto *reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("btnReset"));
    reset->setAccessibleName(reset->text());

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_enable, 0, 0, 1, 2);
    grid->addWidget(m_image, 1, 0);
    grid->addWidget(m_path, 1, 1, 1, 3);
    grid->addWidget(m_browse, 1, 4);
    grid->addWidget(new QLabel(tr("Image Size:"), this), 1, 5);
    grid->addWidget(m_imageWidth, 1, 6);
    grid->addWidget(m_imageHeight, 1, 7);
    grid->addWidget(m_text, 2, 0);
    grid->addWidget(m_textEdit, 2, 1, 1, 3);
    m_fontRow.addTo(grid, 3);
    int row = 4;
    for (SliderSpinPair *pair : {m_transparency, m_horSpace, m_verSpace}) {
        grid->addWidget(new QLabel(pair->slider()->accessibleName(), this), row, 0);
        grid->addWidget(pair->slider(), row, 1, 1, 4);
        grid->addWidget(pair->spin(), row++, 5);
    }
    grid->addWidget(apply, row, 6);
    grid->addWidget(reset, row, 7);
    // Apply and Reset sit on the row after the last pair, and the stretch below keeps the rows
    // packed at the top.
    grid->setRowStretch(row + 1, 1);

    // Text changes reach preview through the monitor's textChanged rather than the line edit's own
    // signal.
    auto *monitor = new LineEditMonitor(this);
    monitor->setLineEdit(m_textEdit);
    monitor->setInterval(2000);
    monitor->start();

    connect(m_browse, &QPushButton::clicked, this, &VideoEditTabWatermark::onWaterImageSelectBtnClicked);
    connect(apply, &QPushButton::clicked, this, &VideoEditTabWatermark::onBtnApplyClicked);
    connect(reset, &QPushButton::clicked, this, &VideoEditTabWatermark::onBtnResetClicked);
    connect(m_enable, &QCheckBox::stateChanged, this, &VideoEditTabWatermark::onEnableWatermarkChanged);
    connect(m_image, &QRadioButton::toggled, this, &VideoEditTabWatermark::onImageTypeChanged);
    connect(m_text, &QRadioButton::toggled, this, &VideoEditTabWatermark::onTextTypeChanged);
    connect(m_path, &QComboBox::editTextChanged, this, &VideoEditTabWatermark::onWaterImageChanged);
    connect(monitor, &LineEditMonitor::textChanged, this, &VideoEditTabWatermark::onWaterTextChanged);
    m_fontRow.connectTo(this);
    for (SliderSpinPair *pair : {m_transparency, m_horSpace, m_verSpace})
        connect(pair, &SliderSpinPair::valueChanged, this, &VideoEditTabWatermark::onPairValueChanged);
    connect(m_imageWidth, &QSpinBox::valueChanged, this, &VideoEditTabWatermark::onSpinImageWidthChanged);
    connect(m_imageHeight, &QSpinBox::valueChanged, this, &VideoEditTabWatermark::onSpinImageHeightChanged);
    // The picture radio starts unchecked, so this emits toggled and runs onImageTypeChanged; with
    // no path yet, that preview clears both watermarks on the player.
    m_image->setChecked(true);
    enableControls();
}

int VideoEditTabWatermark::videoWidth() const
{
    // No item, or a negative width, gives 0.
    return m_item ? qMax(0, m_item->width) : 0;
}

int VideoEditTabWatermark::videoHeight() const
{
    return m_item ? qMax(0, m_item->height) : 0;
}

void VideoEditTabWatermark::setItem(VideoInfo *item)
{
    if (!item)
        return;
    m_item = item;
    onBtnResetClicked();
}

void VideoEditTabWatermark::removeImage()
{
    // The first argument 1 is what preview passes when the watermark box is unticked; with an
    // empty path this takes the picture off the player.
    getEnginePlayer()->setImageWatermark(1, "", 0, 0, 0, 0);
}

void VideoEditTabWatermark::removeText()
{
    // Clears the text watermark the same way, with an empty text and font file and fixed remaining
    // arguments.
    getEnginePlayer()->setTextWatermark(1, "", "", 12, int64_t(4294967295LL), 0, 0, 0, int64_t(16777215));
}

void VideoEditTabWatermark::preview()
{
    // Set during the batched loads in Reset and the image picker; Reset previews once at its end,
    // and the picker's final path change triggers the preview.
    if (m_loading)
        return;
    EnginePlayer *player = getEnginePlayer();
    // off is 1 when the watermark box is unticked and 0 when it is ticked.
    const int off = m_enable->isChecked() ? 0 : 1;
    if (m_image->isChecked()) {
        // Only one kind is on screen at a time: the text is cleared before the picture is drawn.
        removeText();
        const QString path = m_path->currentText();
        if (path.isEmpty()) {
            // The previous item's picture must not stay on screen.
            removeImage();
            return;
        }
        const int iw = m_imageWidth->value(), ih = m_imageHeight->value();
        // The picture is kept 10 pixels from the far edges. Example: a 1920-pixel-wide video, a
        // 400-pixel image and a horizontal space of 1600 give x = min(1600, 1920 - 400 - 10) =
        // 1510.
        const int x = qMin(m_horSpace->value(), videoWidth() - iw - 10);
        const int y = qMin(m_verSpace->value(), videoHeight() - ih - 10);
        player->setImageWatermark(off, path.toUtf8().constData(), iw, ih, x, y);
        return;
    }
    removeImage();
    // The slider's percent is turned into the packed transparency; the item's stored value, or -1
    // without an item, goes along as the second argument.
    const int transparency = ColorPacking::transparencyFromPercent(
        m_transparency->value(), m_item ? m_item->editSettings.watermark.transparency : -1);
    const int64_t colour = ColorPacking::watermarkColor(EditChoiceLists::currentColor(m_color), transparency);
    // Text is placed at the space values as they stand, without the picture's edge clamp.
    player->setTextWatermark(
        off, m_textEdit->text().toUtf8().constData(),
        ItemEdits::textWatermarkFontFile(m_font->currentText(), m_style->currentData().toInt()).constData(),
        EditChoiceLists::currentSize(m_size), colour, m_horSpace->value(), m_verSpace->value(), 0,
        int64_t(16777215));
}

QRect VideoEditTabWatermark::placedRect() const
{
    // Empty when there is no item, the watermark is off, or the chosen kind has no path or text.
    if (!m_item || !m_enable->isChecked())
        return {};
    if (m_image->isChecked()) {
        if (m_path->currentText().isEmpty())
            return {};
        const int iw = m_imageWidth->value(), ih = m_imageHeight->value();
        // As the preview places it.
        return QRect(qMin(m_horSpace->value(), videoWidth() - iw - 10),
                     qMin(m_verSpace->value(), videoHeight() - ih - 10), iw, ih);
    }
    if (m_textEdit->text().isEmpty())
        return {};
    // Measured with the family and pixel size only, not the style's font file, so the size is
    // approximate; the pixel size is kept at least 1.
    QFont font(m_font->currentText());
    font.setPixelSize(qMax(1, EditChoiceLists::currentSize(m_size)));
    const QFontMetrics metrics(font);
    return QRect(m_horSpace->value(), m_verSpace->value(), metrics.horizontalAdvance(m_textEdit->text()),
                 metrics.height());
}

void VideoEditTabWatermark::moveTo(const QPoint &topLeft)
{
    // Negative positions stop at 0; the values go through the same pairs the user moves.
    m_horSpace->setValue(qMax(0, topLeft.x()));
    m_verSpace->setValue(qMax(0, topLeft.y()));
}

void VideoEditTabWatermark::enableControls()
{
    // Positions follow the master box; file and size widgets are on only in picture mode, text and
    // font widgets only in text mode.
    const bool on = m_enable->isChecked();
    const bool image = on && m_image->isChecked();
    const bool text = on && m_text->isChecked();
    m_image->setEnabled(on);
    m_text->setEnabled(on);
    m_horSpace->setEnabled(on);
    m_verSpace->setEnabled(on);
    for (QWidget *widget : {static_cast<QWidget *>(m_path), static_cast<QWidget *>(m_browse),
                            static_cast<QWidget *>(m_imageWidth), static_cast<QWidget *>(m_imageHeight)})
        widget->setEnabled(image);
    for (QWidget *widget :
         {static_cast<QWidget *>(m_textEdit), static_cast<QWidget *>(m_font), static_cast<QWidget *>(m_color),
          static_cast<QWidget *>(m_size), static_cast<QWidget *>(m_style)})
        widget->setEnabled(text);
    // Transparency only takes part in the text preview, so it is off for pictures.
    m_transparency->setEnabled(text);
}

void VideoEditTabWatermark::onEnableWatermarkChanged(int state)
{
    enableControls();
    // Unticking clears both kinds on the player directly, whichever is chosen.
    if (state == Qt::Checked) {
        preview();
        return;
    }
    removeImage();
    removeText();
}

void VideoEditTabWatermark::onImageTypeChanged(bool)
{
    // A switch toggles both radios, so this and onTextTypeChanged each run once per switch.
    enableControls();
    updatePositionRanges();
    preview();
}

void VideoEditTabWatermark::onTextTypeChanged(bool)
{
    enableControls();
    updatePositionRanges();
    preview();
}

void VideoEditTabWatermark::updatePositionRanges()
{
    // A picture keeps 10 pixels of room to the far edges; a text ranges over the whole picture
    // (the picture's ranges, often empty for a large picture, must not stay with it).
    if (m_image->isChecked()) {
        // Example: a 1920x1080 video with a 400x300 image gives 0..1510 across and 0..770 down.
        m_horSpace->setRange(0, videoWidth() - m_imageWidth->value() - 10);
        m_verSpace->setRange(0, videoHeight() - m_imageHeight->value() - 10);
    } else {
        m_horSpace->setRange(0, videoWidth());
        m_verSpace->setRange(0, videoHeight());
    }
}

void VideoEditTabWatermark::onSpinImageWidthChanged(int)
{
    // Ranges come first, so the boxes' limits and the preview's clamp agree.
    updatePositionRanges();
    preview();
}

void VideoEditTabWatermark::onSpinImageHeightChanged(int)
{
    updatePositionRanges();
    preview();
}

void VideoEditTabWatermark::onWaterImageSelectBtnClicked()
{
    const QString path = AppFileDialog::getOpenFileName(
        this, tr("Select Image Files"), QString(),
        tr("All Images (*.tiff *.tif *.gif *.png *.jpg *.jpeg *.jfif *.bmp *.ico *.emf *.wmf);;Tag Image "
           "File "
           "Format (*.tiff);;Tag Image File Format (*.tif);;GIF compuServce GIF (*.gif);;Portable Network "
           "Graphics "
           "(*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;JPEG Image File (*.jfif);;Bitmaps "
           "(*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    const QSize size = QImageReader(path).size();
    // A file Qt cannot read as an image leaves every widget as it was.
    if (!size.isValid())
        return;
    const int W = videoWidth(), H = videoHeight();
    // Previews are held back while position and size are set; setting the path at the end emits
    // editTextChanged and gives the one preview.
    m_loading = true;
    m_horSpace->setValue(0);
    m_verSpace->setValue(0);
    m_imageWidth->setRange(0, W);
    // An image larger than the video in one dimension gets half the video there. Example: a
    // 2000x500 image in a 1920x1080 video becomes 960x500.
    m_imageWidth->setValue(size.width() > W ? W / 2 : size.width());
    m_imageHeight->setRange(0, H);
    m_imageHeight->setValue(size.height() > H ? H / 2 : size.height());
    m_loading = false;
    updatePositionRanges();
    m_path->setEditText(path);
}

void VideoEditTabWatermark::onColorSelectionActivated(int index)
{
    // Previews only when the custom entry was picked and a colour was actually chosen.
    if (EditChoiceLists::isCustomEntry(m_color, index) && EditChoiceLists::chooseCustomColor(m_color, this))
        preview();
}

void VideoEditTabWatermark::onWaterImageChanged(const QString &)
{
    preview();
}

void VideoEditTabWatermark::onWaterTextChanged(const QString &)
{
    preview();
}

void VideoEditTabWatermark::onFontNameChanged(const QString &)
{
    preview();
}

void VideoEditTabWatermark::onFontColorChanged(int)
{
    preview();
}

void VideoEditTabWatermark::onFontSizeChanged(const QString &)
{
    preview();
}

void VideoEditTabWatermark::onFontStyleChanged(int)
{
    preview();
}

void VideoEditTabWatermark::onPairValueChanged(int)
{
    preview();
}

void VideoEditTabWatermark::onBtnResetClicked()
{
    if (!m_item)
        return;
    const WatermarkSettings &w = m_item->editSettings.watermark;
    const int W = videoWidth(), H = videoHeight();
    // Holds previews back; the size spin boxes still run updatePositionRanges as they change,
    // which is why the spaces are set again below.
    m_loading = true;
    m_font->setEditText(w.fontName);
    EditChoiceLists::selectColor(m_color, w.color);
    EditChoiceLists::selectSize(m_size, w.fontSize);
    const int style = m_style->findData(w.fontStyle);
    if (style >= 0)
        m_style->setCurrentIndex(style);
    m_enable->setChecked(w.enabled);
    (w.type != WatermarkSettings::Picture ? m_text : m_image)->setChecked(true);
    m_path->setEditText(w.imagePath);
    m_textEdit->setText(w.text);
    // Full ranges first, so the stored spaces are not clipped by a range left over from another
    // item.
    m_transparency->setRange(0, 100);
    m_horSpace->setRange(0, W);
    m_verSpace->setRange(0, H);
    m_transparency->setValue(ColorPacking::transparencyPercent(w.transparency));
    m_horSpace->setValue(w.horizontalSpace);
    m_verSpace->setValue(w.verticalSpace);
    m_imageWidth->setRange(0, W);
    m_imageHeight->setRange(0, H);
    // A stored size of 0 means the whole video.
    m_imageWidth->setValue(w.imageWidth == 0 ? W : w.imageWidth);
    m_imageHeight->setValue(w.imageHeight == 0 ? H : w.imageHeight);
    updatePositionRanges();
    // Set again after the final ranges, because the intermediate size changes can narrow the range
    // and clip the first values.
    m_horSpace->setValue(w.horizontalSpace);
    m_verSpace->setValue(w.verticalSpace);
    m_loading = false;
    enableControls();
    // Previews are back on here, so this gives the single preview of the load, or it clears the
    // player when the watermark is off.
    if (m_enable->isChecked()) {
        preview();
    } else {
        removeImage();
        removeText();
    }
}

void VideoEditTabWatermark::onBtnApplyClicked()
{
    if (!m_item)
        return;
    WatermarkSettings &w = m_item->editSettings.watermark;
    const QColor color = EditChoiceLists::currentColor(m_color);
    w.enabled = m_enable->isChecked();
    w.color = color;
    w.colorName = color.name();
    w.fontName = m_font->currentText();
    w.fontStyle = m_style->currentData().toInt();
    w.horizontalSpace = m_horSpace->value();
    w.verticalSpace = m_verSpace->value();
    w.imageWidth = m_imageWidth->value();
    w.imageHeight = m_imageHeight->value();
    w.fontSize = EditChoiceLists::currentSize(m_size);
    // The stored transparency goes in as the second argument, as preview passes it.
    w.transparency = ColorPacking::transparencyFromPercent(m_transparency->value(), w.transparency);
    // Fields of both kinds are written whatever the mode, so the settings also hold the values of
    // the kind not chosen.
    w.type = m_image->isChecked() ? WatermarkSettings::Picture : WatermarkSettings::Text;
    w.imagePath = m_path->currentText();
    w.text = m_textEdit->text();
    // Marks the settings as edited on every Apply, even when nothing changed.
    w.modified = true;
}
