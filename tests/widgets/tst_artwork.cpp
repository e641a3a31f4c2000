#include "Widgets/imagebutton.h"
#include "Widgets/mainwindow.h"
#include "Widgets/scaledartwork.h"
#include "Widgets/videolistmodel.h"
#include "Widgets/videotoolbarwidget.h"
#include "Widgets/widgetenhancer.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/dialogchrome.h"
#include "media/videoinfomanager.h"
#include "testenvironment.h"

#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

#include <cmath>

// Sharp at 200 %: every picture has its @2x twin; the nine-piece backgrounds and thumbnails are
// drawn for the screen's ratio; message boxes show our own icons; labels fit in every language.
namespace {
QString sharpTwin(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@2x.png");
}

// Each PNG under `root` (not a twin itself) has a twin of exactly twice its size.
void checkTwins(const QString &root, int *count)
{
    QDirIterator it(root, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("@2x.png")))
            continue;
        const QSize size = QImageReader(path).size();
        const QSize twin = QImageReader(sharpTwin(path)).size();
        QVERIFY2(!size.isEmpty(), qPrintable(path));
        QVERIFY2(twin == size * 2, qPrintable(path + " has no @2x twin of twice its size"));
        ++*count;
    }
}

// Equal but for the rounding of a smooth copy.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

// How much of each pixel of a tile's label band is the label's white, 0..1: the band's own
// shade is the darkest there.
QVector<double> whiteness(const QImage &band)
{
    int darkest = 255;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            darkest = qMin(darkest, qGray(band.pixel(x, y)));
    QVector<double> cover;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            cover << qBound(0.0, double(qGray(band.pixel(x, y)) - darkest) / (255 - darkest), 1.0);
    return cover;
}

// The label as the font draws it, white on black, in a band of the tile's label size.
QImage labelAsTheFontDrawsIt(const QString &text, QSize band, int ratio, int pixelSize, int baseline)
{
    QImage image(band, QImage::Format_RGB32);
    image.fill(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setBold(true);
    font.setPixelSize(pixelSize * ratio);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    painter.drawText((band.width() - width) / 2, baseline * ratio, text);
    return image;
}

// The best match of two equal-sized coverages, one moved by up to `shift` pixels each way
// (the renderers place glyphs a little differently): 1 for the same shapes.
double bestMatch(const QVector<double> &a, const QVector<double> &b, QSize size, int shift)
{
    double best = -1;
    for (int dy = -shift; dy <= shift; ++dy) {
        for (int dx = -shift; dx <= shift; ++dx) {
            double ab = 0, aa = 0, bb = 0;
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    const int sx = x + dx, sy = y + dy;
                    const double va = a[y * size.width() + x];
                    const double vb = sx >= 0 && sy >= 0 && sx < size.width() && sy < size.height()
                                          ? b[sy * size.width() + sx]
                                          : 0.0;
                    ab += va * vb;
                    aa += va * va;
                    bb += vb * vb;
                }
            }
            if (aa > 0 && bb > 0)
                best = qMax(best, ab / std::sqrt(aa * bb));
        }
    }
    return best;
}

QStringList urlsIn(const QString &styleSheet)
{
    QStringList urls;
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*([^)\s]+)\s*\))"));
    for (auto it = url.globalMatch(styleSheet); it.hasNext();)
        urls << it.next().captured(1);
    return urls;
}
} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT
private slots:
    void everyPictureHasItsTwin()
    {
        int count = 0;
        checkTwins(QStringLiteral(":/images"), &count);
        QVERIFY(count > 100);
        // The profile icons beside the program, new profiles' included: the build draws them all.
        int icons = 0;
        checkTwins(tc::binDir() + QStringLiteral("/icons"), &icons);
        QVERIFY(icons > 200);
    }

    // The profile tiles' labels are drawn with a real font at both sizes, so that "MP4" reads MP4
    // and not HP4, and shows no seams: each label band matches the font's own drawing of its
    // text, and better than that of a text one letter apart.
    void tileLabelsAreDrawnInTheFont_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("other"); // a text the label must not be taken for
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("pixelSize");
        for (int ratio : {1, 2}) {
            const QByteArray at = " at " + QByteArray::number(ratio) + "x";
            QTest::newRow("MP4" + at) << "IconMp4"
                                      << "MP4"
                                      << "HP4" << ratio << 11;
            QTest::newRow("MKV" + at) << "IconMkv"
                                      << "MKV"
                                      << "HKV" << ratio << 11;
            QTest::newRow("WMV" + at) << "IconWmv"
                                      << "WMV"
                                      << "HMV" << ratio << 11;
            QTest::newRow("FLAC" + at) << "IconFlac"
                                       << "FLAC"
                                       << "ELAC" << ratio << 10;
        }
    }

    void tileLabelsAreDrawnInTheFont()
    {
        QFETCH(QString, icon);
        QFETCH(QString, label);
        QFETCH(QString, other);
        QFETCH(int, ratio);
        QFETCH(int, pixelSize);
        const QString path = tc::binDir() + "/icons/formats/" + icon + (ratio == 2 ? "@2x.png" : ".png");
        const QImage tile(path);
        QVERIFY2(!tile.isNull(), qPrintable(path));
        QCOMPARE(tile.size(), QSize(48, 48) * ratio);
        // The label band of a tile: x 5..43, y 32..45 at 1x.
        const QRect bandRect(5 * ratio, 32 * ratio, 38 * ratio, 13 * ratio);
        const QImage band = tile.copy(bandRect).convertToFormat(QImage::Format_RGB32);
        const QVector<double> drawn = whiteness(band);
        // The baseline lies 10.5 px down the band; the font's drawing is whole pixels.
        const int baseline = 10;
        const double same =
            bestMatch(drawn, whiteness(labelAsTheFontDrawsIt(label, band.size(), ratio, pixelSize, baseline)),
                      band.size(), 2 * ratio);
        const double apart =
            bestMatch(drawn, whiteness(labelAsTheFontDrawsIt(other, band.size(), ratio, pixelSize, baseline)),
                      band.size(), 2 * ratio);
        // Drawn in a pixel font (squares), labels matched their text at 0.46..0.66, and "MP4" better
        // as "HP4"; drawn in the font, 0.88 and more.
        QVERIFY2(same > 0.8, qPrintable(QString::number(same)));
        QVERIFY2(same > apart, qPrintable(QString("%1 against %2").arg(same).arg(apart)));
    }

    void styleSheetsNameTwinnedPictures()
    {
        // The style sheets of the resources and of the live window, and its image buttons: every
        // picture they name exists and has its twin, which is picked on a 2x screen.
        QStringList sheets;
        QDirIterator it(QStringLiteral(":/styles"), QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            sheets << QString::fromUtf8(file.readAll());
        }
        MainWindow window;
        QStringList urls;
        for (const QWidget *w : window.findChildren<QWidget *>())
            sheets << w->styleSheet();
        for (const QString &sheet : sheets)
            urls << urlsIn(sheet);
        // And the buttons that draw their state pictures themselves.
        for (const ImageButton *button : window.findChildren<ImageButton *>())
            urls << button->pictures();
        for (const QString &url : std::as_const(urls)) {
            QVERIFY2(QFile::exists(url), qPrintable(url));
            QVERIFY2(QFile::exists(sharpTwin(url)), qPrintable(url + " has no @2x twin"));
        }
        QVERIFY(urls.size() > 50);
        QVERIFY(window.findChildren<ImageButton *>().size() >= 13);
    }

    void imageButtonDrawsAsItsStyleSheetDid_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("draggedOff");
        struct Row
        {
            const char *name;
            bool checked, hovered, pressed, enabled, focused, draggedOff;
        };
        const Row rows[] = {
            {"normal", false, false, false, true, false, false},
            {"hover", false, true, false, true, false, false},
            {"pressed", false, true, true, true, false, false},
            {"pressed by keys", false, false, true, true, true, false},
            {"disabled", false, false, false, false, false, false},
            {"disabled under the mouse", false, true, false, false, false, false},
            {"focus", false, false, false, true, true, false},
            {"focus and hover", false, true, false, true, true, false},
            {"checked", true, false, false, true, false, false},
            {"checked hover", true, true, false, true, false, false},
            {"checked pressed", true, true, true, true, false, false},
            {"checked disabled", true, false, false, false, false, false},
            {"checked focus", true, false, false, true, true, false},
            // Pressed, then the mouse moves off while held: the button shows as at rest.
            {"dragged off", false, true, false, true, false, true},
        };
        // A preview button (a picture per state, stretched), the tool bar's Add (its picture above
        // the label) and its menu arrow (centred).
        for (const char *kind : {"player", "tool bar", "arrow"}) {
            for (const Row &row : rows) {
                QTest::addRow("%s, %s", kind, row.name)
                    << QString::fromLatin1(kind) << row.checked << row.hovered << row.pressed << row.enabled
                    << row.focused << row.draggedOff;
            }
        }
    }

    void imageButtonDrawsAsItsStyleSheetDid()
    {
        // The button as its panel's style sheet drew it with its pictures in the sheet, focus mark,
        // rounded clip and focus frame included, against the button that draws them itself.
        QFETCH(QString, kind);
        QFETCH(bool, checked);
        QFETCH(bool, hovered);
        QFETCH(bool, pressed);
        QFETCH(bool, enabled);
        QFETCH(bool, focused);
        QFETCH(bool, draggedOff);

        QWidget oldPanel;
        auto *old = new QPushButton(&oldPanel);
        (new QHBoxLayout(&oldPanel))->addWidget(old);
        std::unique_ptr<QWidget> newPanel;
        ImageButton *drawn = nullptr;
        QString plain;
        if (kind == QLatin1String("player")) {
            const QString stem = QStringLiteral(":/images/mainwindow/videoplayer/btn_%1_%2.png");
            QString sheet = QStringLiteral("QPushButton {border: none; background: transparent;}");
            const char *states[] = {"", ":hover", ":pressed", ":disabled"};
            const char *names[] = {"normal", "hover", "pressed", "disabled"};
            for (int i = 0; i < 4; ++i) {
                sheet +=
                    QStringLiteral("#old%1 {border-image: url(%2);}#old:checked%1 {border-image: url(%3);}")
                        .arg(QLatin1String(states[i]),
                             stem.arg(QStringLiteral("start"), QLatin1String(names[i])),
                             stem.arg(QStringLiteral("pause"), QLatin1String(names[i])));
            }
            sheet += QStringLiteral(
                "QPushButton:focus {background: rgba(255, 176, 46, 150); border-radius: 4px;}");
            old->setObjectName(QStringLiteral("old"));
            oldPanel.setStyleSheet(sheet);
            newPanel = std::make_unique<QWidget>();
            newPanel->setStyleSheet(sheet);
            drawn = new ImageButton(newPanel.get());
            (new QHBoxLayout(newPanel.get()))->addWidget(drawn);
            const auto all = ImageButton::Hover | ImageButton::Pressed | ImageButton::Disabled;
            drawn->setPictures(
                ImageButton::picturesOf(QStringLiteral(":/images/mainwindow/videoplayer/btn_start"), all));
            drawn->setCheckedPictures(
                ImageButton::picturesOf(QStringLiteral(":/images/mainwindow/videoplayer/btn_pause"), all));
            drawn->setFocusCornerRadius(4);
            for (QPushButton *button : {old, static_cast<QPushButton *>(drawn)})
                button->setFixedSize(29, 29);
            plain = stem.arg(QStringLiteral("start"), QStringLiteral("normal"));
        } else {
            // The live tool bar, against a button under the tool bar's own style sheet with its
            // pictures put back in as background images.
            auto *window = new MainWindow;
            newPanel.reset(window);
            const bool arrow = kind == QLatin1String("arrow");
            drawn = window->findChild<ImageButton *>(arrow ? QStringLiteral("addMenuButton")
                                                           : QStringLiteral("addButton"));
            QVERIFY(drawn);
            const QString picture = arrow ? QStringLiteral(":/images/mainwindow/toolbar/dropdown_arrow")
                                          : QStringLiteral(":/images/mainwindow/toolbar/add");
            QFile file(QStringLiteral(":/styles/toolbar.qss"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            oldPanel.setObjectName(QStringLiteral("toolBar"));
            oldPanel.setStyleSheet(
                QString::fromUtf8(file.readAll()) +
                QStringLiteral("#toolBar #%1 {background-image: url(%2.png); background-repeat: "
                               "no-repeat; background-position: %3;}"
                               "#toolBar #%1:disabled {background-image: url(%2_disabled.png);}")
                    .arg(drawn->objectName(), picture,
                         arrow ? QStringLiteral("center") : QStringLiteral("top center")));
            old->setObjectName(drawn->objectName());
            old->setText(drawn->text());
            old->setFixedSize(drawn->size());
            plain = picture + QStringLiteral(".png");
        }
        for (QPushButton *button : {old, static_cast<QPushButton *>(drawn)}) {
            button->setCheckable(true);
            button->setFocusPolicy(Qt::TabFocus);
        }

        const auto look = [&](QPushButton *button) {
            QWidget *window = button->window();
            window->show();
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window))
                return QImage();
            button->setChecked(checked);
            button->setEnabled(enabled);
            // Focus first: losing it lets go of a pressed button.
            if (focused)
                button->setFocus(Qt::TabFocusReason); // by keys, which shows the focus frame
            else
                button->clearFocus();
            if (hovered)
                QTest::mouseMove(button, button->rect().center());
            button->setDown(pressed);
            const QPoint beside(-4, button->height() / 2);
            if (draggedOff) {
                QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
                QTest::mouseMove(button, beside);
            }
            if (button->hasFocus() != focused || button->underMouse() != hovered ||
                button->isDown() != pressed)
                return QImage();
            // Compared as seen: what lies under a clear pixel does not count.
            const QImage image = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            if (draggedOff)
                QTest::mouseRelease(button, Qt::LeftButton, {}, beside);
            button->setDown(false);
            button->clearFocus();
            // The next window may show where this one's button was: leave the mouse beside it.
            if (hovered)
                QTest::mouseMove(window, QPoint(1, 1));
            window->hide();
            return image;
        };
        const QImage before = look(old);
        const QImage after = look(drawn);
        QVERIFY(!before.isNull());
        QCOMPARE(after, before);
        // The pictures were there to draw, and the state shows where it has its own picture.
        QVERIFY(QFile::exists(plain));
        if (kind == QLatin1String("player") && (focused || hovered || pressed || checked || !enabled))
            QVERIFY(after != QImage(plain).convertToFormat(QImage::Format_ARGB32));
    }

    void backgroundComposesAtTheScreensRatio()
    {
        // A 2x image: its one-pixel (logical) border is two device pixels, red then green.
        QImage image(18, 18, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        for (int i = 0; i < 18; ++i) {
            for (int j = 0; j < 2; ++j) {
                image.setPixelColor(i, j, j == 0 ? Qt::red : Qt::green);
                image.setPixelColor(j, i, j == 0 ? Qt::red : Qt::green);
            }
        }
        image.setDevicePixelRatio(2.0);
        const QPixmap composed = WidgetEnhancer::composeNinePieces(QPixmap::fromImage(image),
                                                                   QMargins(1, 1, 1, 1), QSize(40, 30), 2.0);
        QCOMPARE(composed.devicePixelRatio(), 2.0);
        QCOMPARE(composed.deviceIndependentSize().toSize(), QSize(40, 30));
        const QImage out = composed.toImage();
        QCOMPARE(out.size(), QSize(80, 60));
        // The border keeps both device pixels: nothing was scaled up from a 1x picture.
        QVERIFY(near(out.pixelColor(40, 0), QColor(Qt::red)));
        QVERIFY(near(out.pixelColor(40, 1), QColor(Qt::green)));
        QVERIFY(near(out.pixelColor(0, 30), QColor(Qt::red)));
        QVERIFY(near(out.pixelColor(1, 30), QColor(Qt::green)));
        QVERIFY(near(out.pixelColor(40, 30), QColor(Qt::blue)));

        // The shipped background's twin is loaded next to it.
        QCOMPARE(ScaledArtwork::fileFor(":/images/mainwindow/mainbkgnd.png", 2.0),
                 QString(":/images/mainwindow/mainbkgnd@2x.png"));
        QCOMPARE(ScaledArtwork::fileFor(":/images/mainwindow/mainbkgnd.png", 1.0),
                 QString(":/images/mainwindow/mainbkgnd.png"));
        QCOMPARE(ScaledArtwork::pixmap(":/images/mainwindow/mainbkgnd.png", 2.0).devicePixelRatio(), 2.0);
    }

    void shapeMatchesTheComposedMask_data()
    {
        QTest::addColumn<QPixmap>("image");
        QTest::addColumn<QMargins>("borders");
        struct Background
        {
            const char *path;
            QMargins borders; // left, top, right, bottom
        };
        const Background shipped[] = {
            {":/images/mainwindow/mainbkgnd.png", {5, 122, 5, 130}},
            {":/images/mainwindow/videoplayer/player_bkgnd.png", {3, 24, 3, 3}},
            {":/images/dialogs/dlg_bkgnd.png", {7, 35, 7, 54}},
            {":/images/dialogs/trim_dlg_bkgnd.png", {7, 35, 7, 54}},
            {":/images/dialogs/bkgnd_settings.png", {7, 35, 7, 54}},
            {":/images/dialogs/about_dlg_bkgnd.png", {7, 35, 7, 54}},
            {":/images/dialogs/bkgnd_download.png", {36, 35, 7, 54}},
        };
        for (const Background &background : shipped) {
            const QPixmap image = ScaledArtwork::pixmap(QLatin1String(background.path), 1.0);
            QVERIFY2(!image.isNull(), background.path);
            QTest::newRow(background.path) << image << background.borders;
        }
        // Made to take each path: a corner of scattered pixels, a top band with a clear first row
        // and a left band with a clear column; then a centre clear in part, which only the
        // composed picture can answer.
        QImage made(12, 12, QImage::Format_ARGB32);
        made.fill(Qt::blue);
        made.setPixelColor(0, 0, Qt::transparent);
        made.setPixelColor(2, 1, Qt::transparent);
        for (int x = 3; x < 9; ++x)
            made.setPixelColor(x, 0, Qt::transparent);
        for (int y = 3; y < 9; ++y)
            made.setPixelColor(0, y, Qt::transparent);
        QTest::newRow("made, clear lines in the bands") << QPixmap::fromImage(made) << QMargins(3, 3, 3, 3);
        for (int x = 3; x < 9; ++x)
            made.setPixelColor(x, 5, Qt::transparent);
        QTest::newRow("made, centre clear in part") << QPixmap::fromImage(made) << QMargins(3, 3, 3, 3);
        QImage opaque(12, 12, QImage::Format_RGB32);
        opaque.fill(Qt::gray);
        QTest::newRow("no alpha") << QPixmap::fromImage(opaque) << QMargins(3, 3, 3, 3);
    }

    void shapeMatchesTheComposedMask()
    {
        // The window's shape is found from the pieces, not from a composed window-sized picture:
        // it must keep exactly the pixels that picture's mask keeps, at any size.
        QFETCH(QPixmap, image);
        QFETCH(QMargins, borders);
        for (const QSize size : {QSize(800, 600), QSize(1203, 877), QSize(481, 337), QSize(40, 30),
                                 image.size(), QSize(5, 300)}) {
            const QRegion expected(WidgetEnhancer::composeNinePieces(image, borders, size).mask());
            const QRegion shape = WidgetEnhancer::ninePieceShape(image, borders, size);
            QVERIFY2(shape == expected,
                     qPrintable(QStringLiteral("%1x%2: %3 rectangles differ")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(QString::number((shape ^ expected).rectCount()))));
        }
    }

    void artworkMatchesTheFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qreal>("ratio");
        for (qreal ratio : {1.0, 2.0}) {
            const QByteArray suffix = ratio > 1.0 ? " at 2x" : " at 1x";
            QTest::newRow("window background" + suffix)
                << QString(":/images/mainwindow/mainbkgnd.png") << ratio;
            QTest::newRow("logo" + suffix) << QString(":/images/logo.png") << ratio;
            QTest::newRow("menu icon" + suffix) << QString(":/images/mainwindow/menu_file_exit.png") << ratio;
        }
    }

    // Read with the format named, a picture is what Qt reads from the file by itself.
    void artworkMatchesTheFile()
    {
        QFETCH(QString, path);
        QFETCH(qreal, ratio);
        const QString file = ScaledArtwork::fileFor(path, ratio);
        const QPixmap expected(file);
        QVERIFY(!expected.isNull());
        const QPixmap pixmap = ScaledArtwork::pixmap(path, ratio);
        QCOMPARE(pixmap.devicePixelRatio(), expected.devicePixelRatio());
        QVERIFY(pixmap.toImage().convertToFormat(QImage::Format_ARGB32) ==
                expected.toImage().convertToFormat(QImage::Format_ARGB32));
        if (ratio == 1.0)
            QCOMPARE(ScaledArtwork::icon(path, ratio).pixmap(QSize(22, 22), ratio).toImage(),
                     QIcon(path).pixmap(QSize(22, 22), ratio).toImage());
    }

    void thumbnailsKeepTheWholePicture_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("16:9") << QSize(1280, 720) << 1.0;
        QTest::newRow("4:3") << QSize(640, 480) << 1.0;
        QTest::newRow("portrait") << QSize(96, 160) << 1.0;
        QTest::newRow("audio picture") << QSize(160, 120) << 1.0;
        QTest::newRow("4:3 at 200 %") << QSize(640, 480) << 2.0;
    }

    void thumbnailsKeepTheWholePicture()
    {
        QFETCH(QSize, source);
        QFETCH(qreal, ratio);
        QPixmap picture(source);
        picture.fill(Qt::darkCyan);
        const QSize box = VideoListModel::ThumbnailBox;
        const QPixmap shown = ScaledArtwork::fitted(picture, box, ratio);
        const QSize logical = shown.deviceIndependentSize().toSize();
        QVERIFY2(logical.width() <= box.width() && logical.height() <= box.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(logical.width()).arg(logical.height())));
        // It fills the box one way, and keeps its shape.
        QVERIFY(logical.width() == box.width() || logical.height() == box.height());
        QVERIFY(qAbs(double(logical.width()) / logical.height() - double(source.width()) / source.height()) <
                0.05);
        QCOMPARE(shown.devicePixelRatio(), ratio);
    }

    void listShowsFittedThumbnails()
    {
        VideoInfoManager *manager = VideoInfoManager::instance();
        manager->clear();
        for (const char *name : {"rot90.mp4", "clip10.mp4", "tone.wav"}) {
            VideoInfo item{VideoBasicInfo(tc::fixture(QLatin1String(name)))};
            QVERIFY(item.isValid());
            manager->appendLoaded({item});
        }
        VideoListModel model;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QPixmap shown =
                model.data(model.index(row, VideoListModel::PreviewColumn), Qt::DecorationRole)
                    .value<QPixmap>();
            QVERIFY2(!shown.isNull(), qPrintable(QString::number(row)));
            const QSize logical = shown.deviceIndependentSize().toSize();
            QVERIFY(logical.width() <= 100 && logical.height() <= 46);
        }
        manager->clear();
    }

    void messageBoxesShowOurIcons()
    {
        for (QMessageBox::Icon icon :
             {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Question}) {
            const QString path = AppMessageBox::iconPath(icon);
            QVERIFY(QFile::exists(path));
            QVERIFY(QFile::exists(sharpTwin(path)));
        }
        QVERIFY(AppMessageBox::iconPath(QMessageBox::NoIcon).isEmpty());
        // The real box carries our picture, not the platform's glyph.
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            const QImage shown = box->iconPixmap().toImage();
            const QImage ours =
                QImage(AppMessageBox::iconPath(QMessageBox::Critical)).convertToFormat(shown.format());
            QCOMPARE(shown.size(), ours.size());
            QCOMPARE(shown, ours);
            box->accept();
        });
        AppMessageBox::critical(QStringLiteral("Error"), QStringLiteral("test"));
    }

    void toolBarLabelsFitEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        const QDir languages(tc::binDir() + QStringLiteral("/languages"));
        for (const QString &file : languages.entryList({QStringLiteral("videoconverter_*.qm")}))
            QTest::newRow(qPrintable(file)) << languages.filePath(file);
    }

    void toolBarLabelsFitEveryLanguage()
    {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(translator.load(language));
        QCoreApplication::installTranslator(&translator);
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QList<QPushButton *> buttons = window.toolBar()->findChildren<QPushButton *>();
            for (QPushButton *button : buttons) {
                if (button->text().isEmpty())
                    continue;
                const int needed = button->fontMetrics().horizontalAdvance(button->text());
                QVERIFY2(needed + 4 <= button->width(), qPrintable(QStringLiteral("%1 needs %2 of %3")
                                                                       .arg(button->text())
                                                                       .arg(needed)
                                                                       .arg(button->width())));
                QVERIFY2(button->isVisible() && button->geometry().right() < window.toolBar()->width(),
                         qPrintable(button->text()));
            }
        }
        QCoreApplication::removeTranslator(&translator);
    }

    void previewButtonsSaySo()
    {
        MainWindow window;
        // The label says what the button does; the name begins with the label.
        const struct
        {
            const char *key, *label, *name;
        } names[] = {{"Start", "Play", "Play Preview"},
                     {"Pause", "Pause", "Pause Preview"},
                     {"Stop", "Stop", "Stop Preview"}};
        for (const auto &[key, label, name] : names) {
            QPushButton *button = window.toolBar()->button(QLatin1String(key));
            QCOMPARE(button->toolTip(), QLatin1String(name));
            QCOMPARE(button->accessibleName(), QLatin1String(name));
            QCOMPARE(button->text(), QLatin1String(label));
            QVERIFY(button->accessibleName().startsWith(button->text()));
        }
    }

    void dialogsMoveOnlyByTheirTitleBand()
    {
        QDialog dialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
        DialogChrome::install(&dialog, QStringLiteral("Title"), buttons);
        dialog.resize(300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto drag = [&dialog](const QPoint &from) {
            const QPoint to = from + QPoint(30, 20);
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(dialog.mapToGlobal(from)),
                              Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(&dialog, &press);
            QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(dialog.mapToGlobal(to)), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(&dialog, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(dialog.mapToGlobal(to)),
                                Qt::LeftButton, Qt::NoButton, {});
            QApplication::sendEvent(&dialog, &release);
        };
        const QPoint start = dialog.pos();
        drag(QPoint(150, 120)); // the body, where a preview would be
        QCOMPARE(dialog.pos(), start);
        drag(QPoint(100, 15)); // the title band
        QCOMPARE(dialog.pos(), start + QPoint(30, 20));
    }
};

TC_TEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
