// Converts one file with the media engine, as the program's conversion job would.
// Usage: mediaengine_convert INPUT OUTPUT [-vcodec N] [-vb BPS] [-size WxH] [-fps MILLI]
//                            [-acodec N] [-ab BPS] [-ar HZ] [-ac N] [-start MS] [-end MS] [-dvd]
#include "mediaengine/transcoder.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT [options]\n", argv[0]);
        return 2;
    }
    // Value-initialised, so every field without its own initialiser starts at zero and an option
    // not given stays 0; only the sample width is fixed here, at 16 bits.
    EncodeSettings s{};
    s.bitsPerSample = 16;
    // Options are read as key/value pairs from argument 3 on, and the loop also runs for a lone
    // trailing -dvd, which has no value. A last key left without a value is dropped silently: "IN
    // OUT -vb" ends the loop at once.
    for (int i = 3; i + 1 < args.size() || (i < args.size() && args[i] == "-dvd"); i += 2) {
        const QString key = args[i];
        if (key == "-dvd") {
            s.isDvd = 1;
            // -dvd takes no value, so stepping back one makes the loop's i += 2 land on the next
            // key.
            --i;
            continue;
        }
        const QByteArray value = args[i + 1].toUtf8();
        if (key == "-vcodec")
            setCodecName(s.videoEncoder, value.constData());
        else if (key == "-acodec")
            setCodecName(s.audioEncoder, value.constData());
        else if (key == "-vb")
            s.videoBitrate = value.toInt();
        else if (key == "-ab")
            s.audioBitrate = value.toInt();
        else if (key == "-ar")
            s.sampleRate = value.toInt();
        else if (key == "-ac")
            s.channels = value.toInt();
        else if (key == "-fps")
            s.frameRate = value.toInt();
        else if (key == "-start")
            s.startTime = value.toLongLong();
        else if (key == "-end")
            s.endTime = value.toLongLong();
        else if (key == "-size") {
            // For "1280x720", wh is ["1280","720"]; a missing or non-numeric part becomes 0
            // through value() and toInt().
            const QList<QByteArray> wh = value.split('x');
            s.width = wh.value(0).toInt();
            s.height = wh.value(1).toInt();
        } else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(key));
            return 2;
        }
    }
    Transcoder transcoder;
    transcoder.setEncodeSettings(s);
    transcoder.addInput(args[1].toUtf8().constData());
    transcoder.run(args[2].toUtf8().constData());
    const int status = transcoder.lastStatus();
    std::printf("status %d frames %lld\n", status, static_cast<long long>(transcoder.frameCount()));
    // The status is printed in every case, but only Finished gives exit code 0.
    return status == Transcoder::Finished ? 0 : 1;
}
