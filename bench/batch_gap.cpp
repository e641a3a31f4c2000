// The time between one item's end and the next item's start in a batch (not a test):
// corvalis_batchgap FILE [ITEMS]. Converts FILE ITEMS times (default 10) to MP4 320x240 in one
// batch and prints each gap, their median and largest, and the batch's wall time beside the
// sum of its items' own times.
#include "convert/batchqueue.h"
#include "media/videoinfo.h"
#include "profiles/videoprofileformatuserconfig.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: corvalis_batchgap FILE [ITEMS]\n");
        return 2;
    }
    const int count = argc > 2 ? std::max(2, atoi(argv[2])) : 10;
    VideoInfo::setThumbnailsWanted(false);
    VideoInfo source{VideoBasicInfo(QString::fromLocal8Bit(argv[1]))};
    if (!source.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement *element = doc.NewElement("Format");
    doc.InsertEndChild(element);
    element->SetAttribute("id", "1004");
    element->SetAttribute("width", "320");
    element->SetAttribute("height", "240");
    const VideoProfileFormatUserConfig profile(element);

    QTemporaryDir out;
    BatchQueue queue;
    queue.setProfile(profile);
    queue.setOutputFolder(out.path());
    queue.setTempFolder(out.path());
    QList<VideoInfo> items;
    for (int i = 0; i < count; ++i)
        items << source;
    QEventLoop loop;
    QObject::connect(&queue, &BatchQueue::batchFinished, &loop, &QEventLoop::quit);
    if (!queue.start(items))
        return 1;
    loop.exec();

    const QList<BatchQueue::Item> done = queue.batchItems();
    QList<double> gaps;
    double busy = 0;
    for (int i = 0; i < done.size(); ++i) {
        busy += (done.at(i).endedNs - done.at(i).startedNs) / 1e6;
        if (i > 0)
            gaps << (done.at(i).startedNs - done.at(i - 1).endedNs) / 1e6;
    }
    std::sort(gaps.begin(), gaps.end());
    for (int i = 0; i < done.size(); ++i)
        std::printf("item %2d: %s, %.1f ms\n", i + 1,
                    done.at(i).state == BatchQueue::State::Done ? "done" : "not done",
                    (done.at(i).endedNs - done.at(i).startedNs) / 1e6);
    std::printf("gaps: median %.3f ms, largest %.3f ms\n", gaps.at(gaps.size() / 2), gaps.last());
    std::printf("batch %.1f ms, its items %.1f ms\n", double(queue.elapsedMs()), busy);
    return queue.countOf(BatchQueue::State::Done) == count ? 0 : 1;
}
