/*
 * Qt Test cases for the media list: durationText formatting, VideoListModel as a view of the
 * shared VideoInfoManager singleton, and VideoListWidget's queries, mouse handling, context menu,
 * welcome panel and drag-and-drop. Every model and widget built in a test reads the same manager,
 * and cleanup clears it after each test, so each test starts from an empty list. The helpers in
 * the anonymous namespace do four jobs: they build VideoInfo items without opening files, record
 * the signals a model emits, capture message boxes, and send drag events by hand. Tests that need
 * real probing use fixture files and symbolic links made in initTestCase.
 */
#include "Widgets/videolistitemdelegate.h"
#include "Widgets/videolistmodel.h"
#include "Widgets/videolistwidget.h"
#include "Widgets/welcomewidget.h"
#include "dialogs/appmessagebox.h"
#include "media/timetext.h"
#include "media/videoinfomanager.h"
#include "testenvironment.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// State left in this singleton carries into the next test unless cleanup clears it.
VideoInfoManager *manager()
{
    return VideoInfoManager::instance();
}

// An item as if probed, with a thumbnail of the given size.
VideoInfo record(const QString &path, qint64 start, qint64 end, const QSize &thumbnail = QSize(200, 100))
{
    VideoInfo item;
    item.filePath = path;
    item.startTime = start;
    item.endTime = end;
    // The pixmap is filled because a new QPixmap's contents are undefined, and its size is what
    // the preview column scales down.
    item.thumbnail = QPixmap(thumbnail);
    item.thumbnail.fill(Qt::darkBlue);
    item.probed = true;
    item.valid = true;
    return item;
}

// An item whose file holds `sound` sound tracks and `subtitles` subtitle tracks.
VideoInfo withTracks(int sound, int subtitles)
{
    VideoInfo item = record("/videos/film.mkv", 0, 60000);
    // Stream numbers start at 1 and keep counting across both loops, so withTracks(2, 1) numbers
    // its sound tracks 1 and 2 and its subtitle 3.
    int stream = 1;
    for (int i = 0; i < sound; ++i)
        item.tracks.sound.push_back(MediaTrack{stream++, "aac", "eng", "", 2, 48000});
    for (int i = 0; i < subtitles; ++i)
        item.tracks.subtitles.push_back(MediaTrack{stream++, "subrip", "eng", "", 0, 0});
    return item;
}

QStringList names()
{
    QStringList list;
    // Display names in the manager's row order, which is what the tests compare against expected
    // lists.
    for (int row = 0; row < manager()->count(); ++row)
        list << manager()->displayName(row);
    return list;
}

QString dropName(int i)
{
    // Two-digit zero padding makes names sort in the order they were made: 7 gives a07.avi.
    return QString("a%1.avi").arg(i, 2, 10, QLatin1Char('0'));
}

// What a view hears from the model, with the row count the model gives at that moment.
struct ModelLog
{
    // One string per signal, kept in the order the model emitted them.
    QStringList events;

    explicit ModelLog(QAbstractItemModel *model)
    {
        // The row count is read inside the handler, so a log line such as "aboutToInsert(0,1)
        // rows=0" shows the count had not yet changed when the begin signal fired.
        auto add = [this, model](const char *what, int a, int b) {
            events << QString("%1(%2,%3) rows=%4").arg(what).arg(a).arg(b).arg(model->rowCount());
        };
        // The model is the context object, so these connections end when the model is destroyed.
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, model,
                         [add](const QModelIndex &, int a, int b) { add("aboutToInsert", a, b); });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
                         [add](const QModelIndex &, int a, int b) { add("inserted", a, b); });
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, model,
                         [add](const QModelIndex &, int a, int b) { add("aboutToRemove", a, b); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, model,
                         [add](const QModelIndex &, int a, int b) { add("removed", a, b); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, model,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             // Both corners of the changed range are logged, so a full-row change
                             // over four columns reads changed(r,0..r,3).
                             events << QString("changed(%1,%2..%3,%4)")
                                           .arg(from.row())
                                           .arg(from.column())
                                           .arg(to.row())
                                           .arg(to.column());
                         });
    }
    // Returns the events and empties the list, so each check sees only what happened since the
    // previous take.
    QStringList take() { return std::exchange(events, {}); }
};

// Remembers every message box; the tests that use it expect none.
struct BoxWatch
{
    QStringList texts;
    BoxWatch()
    {
        // Answering Ok at once means no modal box waits for input, and the recorded text is used
        // as the failure message.
        AppMessageBox::setHandler([this](const AppMessageBox::Request &request) {
            texts << request.title + ": " + request.text;
            return QMessageBox::Ok;
        });
    }
    // Resetting the handler keeps later code from writing into a watch that no longer exists.
    ~BoxWatch() { AppMessageBox::setHandler({}); }
};

// A drag that enters `target` and is dropped there; both must be accepted.
void sendDrop(QWidget *target, QMimeData *data)
{
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Each event starts unaccepted, so isAccepted afterwards proves the target itself accepted it.
    enter.setAccepted(false);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    // The drop is sent only after the enter event, in the same order as a real drag.
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    // The target must keep the copy action rather than switch to move or ignore.
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
}
} // namespace

class TestMediaList : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dropDir; // links to one fixture, named a00.avi, a01.avi, ...
    VideoInfo m_clip10;
    VideoInfo m_clip5;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dropDir.isValid());
        // Forty link names to one fixture give forty distinct paths without forty copies, and
        // drop_data needs more files than a single drop adds.
        for (int i = 0; i < 40; ++i)
            QVERIFY(QFile::link(tc::fixture("clip5.avi"), m_dropDir.filePath(dropName(i))));
        // isValid below confirms both fixtures loaded, and later tests compare against their paths
        // and ranges.
        m_clip10 = VideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4")));
        m_clip5 = VideoInfo(VideoBasicInfo(tc::fixture("clip5.avi")));
        QVERIFY(m_clip10.isValid());
        QVERIFY(m_clip5.isValid());
    }

    // Runs after every test function and data row, so no test sees items left by another.
    void cleanup() { manager()->clear(); }

    void durationText_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        // 0 ms formats as all zeros; fractions of a second are dropped, never rounded.
        QTest::newRow("zero") << qint64(0) << "00:00:00";
        QTest::newRow("under a second") << qint64(999) << "00:00:00";
        QTest::newRow("truncated to seconds") << qint64(1500) << "00:00:01";
        // 4000500 ms is 4000 s, which is 1 h 6 min 40 s.
        QTest::newRow("hours, minutes, seconds") << qint64(4000500) << "01:06:40";
        // 360000999 ms is 360000 s, or 100 h, so the hours field grows beyond two digits.
        QTest::newRow("three-digit hours") << qint64(360000999) << "100:00:00";
        // Negative durations are clamped to zero.
        QTest::newRow("negative") << qint64(-1500) << "00:00:00";
        // 5000000000 ms is 5000000 s; 1388 h account for 4996800 s, and the remaining 3200 s are
        // 53 min 20 s.
        QTest::newRow("past 32-bit milliseconds") << qint64(5000000000) << "1388:53:20";
    }

    void durationText()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(::durationText(milliseconds), text);
    }

    void modelFollowsManager()
    {
        VideoListModel model;
        // The tester checks the model's consistency rules on every change and reports any breach
        // as a QtTest failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTableView view;
        view.setModel(&model);
        ModelLog log(&model);

        // The row count changes between the begin and the end of each notification, never before.
        manager()->appendLoaded({record("/v/a.avi", 0, 1000), record("/v/b.avi", 0, 2000)});
        QCOMPARE(log.take(), QStringList({"aboutToInsert(0,1) rows=0", "inserted(0,1) rows=2"}));
        // A duplicate is appended at the end, here as row 2.
        manager()->duplicate(0);
        QCOMPARE(log.take(), QStringList({"aboutToInsert(2,2) rows=2", "inserted(2,2) rows=3"}));
        QCOMPARE(view.verticalHeader()->count(), 3);

        // Moving row 1 up swaps the two rows' contents, which is reported as two full-row
        // dataChanged signals rather than a remove and an insert.
        manager()->moveUp(1);
        QCOMPARE(log.take(), QStringList({"changed(0,0..0,3)", "changed(1,0..1,3)"}));
        QCOMPARE(model.index(0, 1).data().toString(), QString("b.avi"));
        QCOMPARE(model.index(1, 1).data().toString(), QString("a.avi"));

        manager()->rename(2, "copy");
        QCOMPARE(log.take(), QStringList({"changed(2,0..2,3)"}));
        QCOMPARE(model.index(2, 1).data().toString(), QString("copy"));

        // Rows are removed from the highest index down, each with its own begin/end pair, so row 0
        // is still row 0 when row 2 goes.
        manager()->remove(QList<int>{0, 2});
        QCOMPARE(log.take(), QStringList({"aboutToRemove(2,2) rows=3", "removed(2,2) rows=2",
                                          "aboutToRemove(0,0) rows=2", "removed(0,0) rows=1"}));
        QCOMPARE(model.index(0, 1).data().toString(), QString("a.avi"));
        QCOMPARE(view.verticalHeader()->count(), 1);

        // A model made later starts from the manager's list.
        VideoListModel late;
        QCOMPARE(late.rowCount(), 1);

        // Clearing emits removal signals like any other removal, and models created later follow
        // it too.
        manager()->clear();
        QCOMPARE(log.take(), QStringList({"aboutToRemove(0,0) rows=1", "removed(0,0) rows=0"}));
        QCOMPARE(late.rowCount(), 0);
    }

    void modelColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("header");
        QTest::addColumn<Qt::ItemFlags>("flags");
        QTest::addColumn<QVariant>("display");
        QTest::addColumn<QVariant>("toolTip");
        QTest::addColumn<QSize>("decoration");
        const Qt::ItemFlags plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // The 200x100 thumbnail keeps its 2:1 shape when scaled down to 92x46.
        QTest::newRow("preview") << 0 << "Preview" << (plain | Qt::ItemIsUserCheckable) << QVariant()
                                 << QVariant() << QSize(92, 46); // fitted inside the 50-pixel row
        // The backslash is kept literally in the name and in the tool tip.
        QTest::newRow("name") << 1 << "Name" << plain << QVariant("hol\\iday.avi")
                              << QVariant("<p style='white-space:pre'>hol\\iday.avi</p>") << QSize();
        // The length is end minus start: 71500 - 10000 = 61500 ms, truncated to 61 s, shown as
        // 00:01:01.
        QTest::newRow("length of the kept range")
            << 2 << "Length" << plain << QVariant("00:01:01") << QVariant() << QSize();
    }

    void modelColumns()
    {
        QFETCH(int, column);
        QFETCH(QString, header);
        QFETCH(Qt::ItemFlags, flags);
        QFETCH(QVariant, display);
        QFETCH(QVariant, toolTip);
        QFETCH(QSize, decoration);

        VideoListModel model;
        manager()->appendLoaded({record("/videos/hol\\iday.avi", 10000, 71500)});
        QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), header);
        // For the same section number, the vertical header returns the same text as the horizontal
        // one.
        QCOMPARE(model.headerData(column, Qt::Vertical).toString(), header);
        QVERIFY(!model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).isValid());

        const QModelIndex index = model.index(0, column);
        QCOMPARE(model.flags(index), flags);
        QCOMPARE(index.data(Qt::DisplayRole), display);
        QCOMPARE(index.data(Qt::ToolTipRole), toolTip);
        if (decoration.isValid())
            QCOMPARE(index.data(Qt::DecorationRole).value<QPixmap>().size(), decoration);
        else
            QVERIFY(!index.data(Qt::DecorationRole).isValid());
        // No EditRole means cells cannot be edited, and CheckStateRole stays empty even on the
        // checkable preview column.
        QVERIFY(!index.data(Qt::EditRole).isValid());
        QVERIFY(!index.data(Qt::CheckStateRole).isValid());
    }

    void trackNote_data()
    {
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("subtitles");
        QTest::addColumn<QString>("note");
        // There is no note for one sound track without subtitles, or for a file with no tracks;
        // counts use singular and plural forms.
        QTest::newRow("one sound") << 1 << 0 << QString();
        QTest::newRow("picture only") << 0 << 0 << QString();
        QTest::newRow("two sound") << 2 << 0 << "2 sound";
        QTest::newRow("one of each") << 1 << 1 << "1 sound, 1 subtitle";
        QTest::newRow("several of each") << 3 << 2 << "3 sound, 2 subtitles";
        QTest::newRow("subtitles without sound") << 0 << 1 << "1 subtitle";
    }

    // The name's second line says what the file holds beyond one sound track, for the eye, the
    // tool tip and screen readers alike.
    void trackNote()
    {
        QFETCH(int, sound);
        QFETCH(int, subtitles);
        QFETCH(QString, note);
        VideoListModel model;
        manager()->appendLoaded({withTracks(sound, subtitles)});
        const QModelIndex name = model.index(0, VideoListModel::NameColumn);
        QCOMPARE(name.data(Qt::DisplayRole).toString(), QString("film.mkv"));
        QCOMPARE(name.data(VideoListModel::TrackNoteRole).toString(), note);
        QCOMPARE(name.data(Qt::AccessibleDescriptionRole).toString(), note);
        // The tool tip puts the note after a newline, and the white-space:pre paragraph keeps that
        // line break.
        const QString tip = note.isEmpty() ? QString("film.mkv") : "film.mkv\n" + note;
        QCOMPARE(name.data(Qt::ToolTipRole).toString(),
                 QString("<p style='white-space:pre'>%1</p>").arg(tip));
        // The other columns have no note.
        QVERIFY(!model.index(0, VideoListModel::LengthColumn).data(VideoListModel::TrackNoteRole).isValid());
    }

    // The note is drawn as a line of its own under the name, not squeezed into the name's line.
    void noteIsALineUnderTheName()
    {
        QTableView view;
        VideoListModel model;
        view.setModel(&model);
        // The note is drawn as its own line only by this delegate; a plain view would not lay it
        // out that way.
        view.setItemDelegate(new VideoListItemDelegate(&view));
        // A fixed 50-pixel row height makes the two rows' percentages comparable.
        view.verticalHeader()->setDefaultSectionSize(50);
        view.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        view.resize(800, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Row 0 gets the note "2 sound, 1 subtitle" and row 1 gets none.
        manager()->appendLoaded({withTracks(2, 1), withTracks(1, 0)});
        // The first and last pixel rows of the cell holding text.
        auto ink = [&](int row) {
            const QRect rect = view.visualRect(model.index(row, VideoListModel::NameColumn));
            const QImage image = view.viewport()->grab(rect).toImage();
            int first = -1, last = -1;
            // For each pixel row, the first dark pixel marks that row as inked, and the scan moves
            // on to the next row.
            for (int y = 0; y < image.height() - 2; ++y) { // above the row's separator line
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 128) {
                        first = first < 0 ? y : first;
                        last = y;
                        break;
                    }
                }
            }
            // Positions are in percent of the cell's height; when nothing is dark, first stays -1,
            // which gives a value of zero or below, so the check below fails.
            return std::pair<int, int>(first * 100 / image.height(), last * 100 / image.height());
        };
        const auto [noteTop, noteBottom] = ink(0);
        const auto [plainTop, plainBottom] = ink(1);
        QVERIFY2(plainTop > 0 && noteTop > 0, "no text drawn");
        // In percent of the row's height: the plain name sits in the middle, the noted one above it
        // with the note below.
        QVERIFY2(noteTop < plainTop && noteBottom > plainBottom,
                 qPrintable(
                     QString("%1-%2 vs %3-%4").arg(noteTop).arg(noteBottom).arg(plainTop).arg(plainBottom)));
    }

    // A range past what 32 bits count in milliseconds (24.8 days) is kept and shown whole.
    void lengthPastWhat32BitsCount()
    {
        VideoListModel model;
        // The range is 5000001000 - 1000 = 5000000000 ms, which formats as 1388:53:20.
        manager()->appendLoaded({record("/v/long.avi", 1000, 5000001000)});
        QCOMPARE(manager()->startTime(0), qint64(1000));
        QCOMPARE(manager()->endTime(0), qint64(5000001000));
        QCOMPARE(model.index(0, 2).data().toString(), QString("1388:53:20"));
    }

    void modelEdges()
    {
        VideoListModel model;
        manager()->appendLoaded({record("/v/a.avi", 0, 1000), record("/v/b.avi", 0, 1000)});
        // An invalid index has no flags, and rows have no child rows or columns.
        QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
        QCOMPARE(model.rowCount(model.index(0, 0)), 0);
        QCOMPARE(model.columnCount(model.index(0, 0)), 0);
        // Column 3 is Status and column 4 is past the end.
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("Status"));
        QVERIFY(!model.headerData(4, Qt::Horizontal).isValid());

        // Check states are kept per row but never shown: no check box is drawn.
        QVERIFY(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
        // A value of 1 (Qt::PartiallyChecked) is accepted, but the checkedRows result below shows
        // that row 0 is not counted.
        QVERIFY(model.setData(model.index(0, 0), 1, Qt::CheckStateRole));
        // Only the preview column accepts a check state.
        QVERIFY(!model.setData(model.index(0, 1), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.checkedRows(), QList<int>{1});
        QVERIFY(!model.index(1, 0).data(Qt::CheckStateRole).isValid());
        // The check state moves with its item, so after row 0 is removed the checked item is row
        // 0.
        manager()->remove(0);
        QCOMPARE(model.checkedRows(), QList<int>{0});
    }

    void queries()
    {
        VideoListWidget list(nullptr, nullptr);
        QSignalSpy selection(&list, &VideoListWidget::selectionChanged);
        VideoBasicInfo basic("untouched");
        MediaSummary summary;

        QCOMPARE(list.currentRow(), -1);
        QCOMPARE(list.selectedRows(), QList<int>());
        QCOMPARE(list.selectedFilePath(), QString());
        // Failed queries leave their output arguments untouched, as the unchanged filePath shows.
        QVERIFY(!list.currentBasicInfo(basic));
        QVERIFY(!list.currentMediaSummary(summary));
        QCOMPARE(basic.filePath, QString("untouched"));

        manager()->appendLoaded({m_clip10, m_clip5});
        // Appending items does not select anything.
        QCOMPARE(list.currentRow(), -1);
        list.selectRow(1);
        // selectionChanged carries the selected rows as a QList<int>.
        QCOMPARE(selection.last().at(0).value<QList<int>>(), QList<int>{1});
        QCOMPARE(list.currentRow(), 1);
        QCOMPARE(list.selectedFilePath(), m_clip5.filePath);
        QVERIFY(list.currentBasicInfo(basic));
        QCOMPARE(basic, m_clip5.basicInfo());
        QVERIFY(list.currentMediaSummary(summary));
        // 320 is the picture width reported for the clip5.avi fixture.
        QCOMPARE(summary.width, 320);

        list.selectAll();
        QList<int> rows = list.selectedRows();
        // The current row is the first row in selectedRows, whose order is not fixed, so the list
        // is sorted before comparing.
        QCOMPARE(list.currentRow(), rows.first());
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, QList<int>({0, 1}));
        QCOMPARE(list.allItems().last().filePath, m_clip5.filePath);

        list.renameRow(0, "first");
        QCOMPARE(names(), QStringList({"first", "clip5.avi"}));
        list.selectRow(0);
        list.removeSelected();
        QCOMPARE(names(), QStringList({"clip5.avi"}));
        list.clearAll();
        QCOMPARE(names(), QStringList());
        // Clearing the list leaves no current row.
        QCOMPARE(list.currentRow(), -1);
    }

    void pressReportsRow()
    {
        VideoListWidget list(nullptr, nullptr);
        list.resize(600, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        manager()->appendLoaded({m_clip10, m_clip5});
        QSignalSpy current(&list, &VideoListWidget::currentItemChanged);

        // The current row is reported as soon as the mouse is pressed, before release.
        QTest::mousePress(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(1, 1)).center());
        QCOMPARE(current.last().at(0).toInt(), 1);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton);
        // A press below the last row reports -1.
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, QPoint(20, list.viewport()->height() - 5));
        QCOMPARE(current.last().at(0).toInt(), -1);
    }

    void thumbnailClickReportsSelection()
    {
        VideoListWidget list(nullptr, nullptr);
        list.resize(600, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        manager()->appendLoaded({m_clip10, m_clip5});
        QSignalSpy selection(&list, &VideoListWidget::selectionChanged);

        // The preview column is checkable, but clicking it still selects the row.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(1, 0)).center());
        QVERIFY(!selection.isEmpty());
        QCOMPARE(selection.last().at(0).value<QList<int>>(), QList<int>{1});
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(0, 2)).center());
        QCOMPARE(selection.last().at(0).value<QList<int>>(), QList<int>{0});
    }

    void doubleClickRequestsPlay()
    {
        VideoListWidget list(nullptr, nullptr);
        list.resize(600, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        VideoInfo trimmed = m_clip10;
        trimmed.startTime = 2000;
        trimmed.endTime = 3500;
        manager()->appendLoaded({m_clip5, trimmed});
        // The kept range is 3500 - 2000 = 1500 ms, truncated to 00:00:01.
        QCOMPARE(list.model()->index(1, 2).data().toString(), QString("00:00:01"));
        QSignalSpy play(&list, &VideoListWidget::playRequested);

        const QPoint second = list.visualRect(list.model()->index(1, 1)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
        // The click selects the row first, then the double click asks for playback.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(play.size(), 1);
        // The request carries the file path and the kept range, not the whole file.
        QCOMPARE(play.at(0).at(0).value<VideoBasicInfo>(), VideoBasicInfo(m_clip10.filePath, 2000, 3500));

        // Below the last row there is nothing to play.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, list.viewport()->height() - 5));
        QCOMPARE(play.size(), 1);
    }

    void contextMenuOnRequest()
    {
        VideoListWidget list(nullptr, nullptr);
        QMenu menu;
        menu.addAction("Rename");
        list.setContextMenu(&menu);
        bool shown = false;
        // A zero timer fires only while events are processed; since the check follows emit
        // directly, shown is true only if the widget runs the menu in its own event loop, as exec
        // does.
        QTimer::singleShot(0, &menu, [&] {
            shown = menu.isVisible();
            menu.close();
        });
        // Emitting the signal directly runs the widget's handler without needing a mouse event.
        emit list.customContextMenuRequested(QPoint(5, 5));
        QVERIFY(shown);
    }

    void welcomePanelWhileEmpty()
    {
        VideoListWidget list(nullptr, nullptr);
        list.resize(600, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        WelcomeWidget *welcome = list.welcomeWidget();
        QVERIFY(welcome->isVisible());
        // The panel is inset 10 px on the left and right and 50 px on the top and bottom of the
        // contents rect.
        QCOMPARE(welcome->geometry(), list.contentsRect().marginsRemoved(QMargins(10, 50, 10, 50)));
        for (const char *name : {"addFileButton", "addFolderButton"}) {
            auto *button = welcome->findChild<QPushButton *>(name);
            QVERIFY(button);
            QCOMPARE(button->accessibleName(), button->toolTip());
            // The buttons take focus from Tab only.
            QCOMPARE(button->focusPolicy(), Qt::TabFocus);
        }

        manager()->appendLoaded({m_clip5});
        QVERIFY(!welcome->isVisible());
        // A widget created while the list already has items starts with its panel hidden.
        VideoListWidget later(nullptr, nullptr);
        QVERIFY(later.welcomeWidget()->isHidden());

        manager()->remove(0);
        QVERIFY(welcome->isVisible());
    }

    void drop_data()
    {
        QTest::addColumn<bool>("onWelcomePanel");
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QStringList>("added");
        // Forty files are dropped but only the first 32 are added, and the test expects no message
        // box about the rest.
        QList<QUrl> forty;
        QStringList first32;
        for (int i = 0; i < 40; ++i) {
            forty << QUrl::fromLocalFile(m_dropDir.filePath(dropName(i)));
            if (i < 32)
                first32 << dropName(i);
        }
        QTest::newRow("40 files on the table") << false << forty << first32;
        // The web address is skipped and only the local file is added.
        QTest::newRow("web address on the welcome panel")
            << true << QList<QUrl>{QUrl("https://example.com/a00.avi"), forty.at(1)}
            << QStringList{dropName(1)};
    }

    void drop()
    {
        QFETCH(bool, onWelcomePanel);
        QFETCH(QList<QUrl>, urls);
        QFETCH(QStringList, added);
        BoxWatch boxes;
        VideoListWidget list(nullptr, nullptr);
        QMimeData data;
        data.setUrls(urls);

        sendDrop(onWelcomePanel ? static_cast<QWidget *>(list.welcomeWidget()) : list.viewport(), &data);
        // The drop is over before the files are probed.
        QCOMPARE(manager()->count(), 0);
        // Probing runs after the drop returns, so the count is polled for up to 60 s.
        QTRY_COMPARE_WITH_TIMEOUT(manager()->count(), added.size(), 60000);
        QCOMPARE(names(), added);
        // Any message box text becomes the failure message.
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('\n')));
    }

    void dragsWithoutFiles()
    {
        VideoListWidget list(nullptr, nullptr);
        QMimeData data;
        data.setText("not a file");
        // Both targets accept the enter, move and drop of plain text, yet nothing is added.
        for (QWidget *target : {list.viewport(), static_cast<QWidget *>(list.welcomeWidget())}) {
            QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            enter.setAccepted(false);
            QApplication::sendEvent(target, &enter);
            QVERIFY(enter.isAccepted());
            QDragMoveEvent move(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            move.setAccepted(false);
            QApplication::sendEvent(target, &move);
            QVERIFY(move.isAccepted());
            sendDrop(target, &data);
        }
        // Processing events lets any queued work from the drops run before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(manager()->count(), 0);
    }
};

TC_TEST_MAIN(TestMediaList)
#include "tst_medialist.moc"
