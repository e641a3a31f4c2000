// Converts one short clip through every profile of the catalogue, exactly as a conversion
// does, and checks each output with ffprobe.
#include "catalogue.h"
#include "convert/encodesettingsbuilder.h"
#include "ffprobe.h"
#include "media/videoinfo.h"
#include "mediaengine/codecnames.h"
#include "mediaengine/transcoder.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "testenvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <tinyxml2.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <atomic>
#include <thread>

namespace {
// Profiles that cannot work here, with the reason; every other one must.
const QMap<QString, QString> kCannotWork{
    {"1208", "APE: FFmpeg has no Monkey's Audio encoder or muxer"},
};

// What ffprobe calls the container of each output extension.
const QMap<QString, QString> kContainers{
    {".mp4", "mov,mp4,m4a,3gp,3g2,mj2"},
    {".m4v", "mov,mp4,m4a,3gp,3g2,mj2"},
    {".mov", "mov,mp4,m4a,3gp,3g2,mj2"},
    {".3gp", "mov,mp4,m4a,3gp,3g2,mj2"},
    {".3g2", "mov,mp4,m4a,3gp,3g2,mj2"},
    {".m4a", "mov,mp4,m4a,3gp,3g2,mj2"},
    {".m4b", "mov,mp4,m4a,3gp,3g2,mj2"},
    {".m4r", "mov,mp4,m4a,3gp,3g2,mj2"},
    {".f4v", "mov,mp4,m4a,3gp,3g2,mj2"},
    {".avi", "avi"},
    {".asf", "asf"},
    {".wmv", "asf"},
    {".wma", "asf"},
    {".mkv", "matroska,webm"},
    {".mka", "matroska,webm"},
    {".webm", "matroska,webm"},
    {".flv", "flv"},
    {".swf", "swf"},
    {".mpg", "mpeg"},
    {".vob", "mpeg"},
    {".ts", "mpegts"},
    {".trp", "mpegts"},
    {".dv", "dv"},
    {".mp3", "mp3"},
    {".aac", "aac"},
    {".ac3", "ac3"},
    {".wav", "wav"},
    {".ogg", "ogg"},
    {".au", "au"},
    {".aiff", "aiff"},
    {".flac", "flac"},
};

// The codec name ffprobe reports for what an encoder writes.
QString codecNameOfEncoder(const std::string &encoder)
{
    const AVCodec *codec = avcodec_find_encoder_by_name(encoder.c_str());
    return codec ? QString::fromLatin1(avcodec_get_name(codec->id)) : QString();
}

struct Outcome
{
    QString id;
    QString name;
    QString extension;
    QString output;
    EncodeSettings settings{};
    int status = 0;
    QString problem;
};
} // namespace

class TestAllProfiles : public QObject
{
    Q_OBJECT
private slots:
    void everyProfileConverts()
    {
        tinyxml2::XMLDocument formats;
        QVERIFY(loadCatalogue(formats));

        // One user entry per catalogue id, as the shipped user profile file lists them.
        tinyxml2::XMLDocument user;
        QList<Outcome> outcomes;
        QList<VideoProfileFormatUserConfig> profiles;
        for (auto *entry = formats.RootElement()->FirstChildElement("FormatInfo"); entry;
             entry = entry->NextSiblingElement("FormatInfo")) {
            // The current targets (4K, AV1) are costly on this 2 s clip: cli_presets converts
            // each of them from a clip of one second and checks more of what it writes.
            if (QByteArray(entry->Attribute("categoryid")) == "22")
                continue;
            tinyxml2::XMLElement *element = user.NewElement("Format");
            user.InsertEndChild(element);
            element->SetAttribute("id", entry->Attribute("id"));
            profiles << VideoProfileFormatUserConfig(element);
            QVERIFY(profiles.last().isValid());
        }
        QCOMPARE(profiles.size(), 214);

        VideoInfo source{VideoBasicInfo(tc::fixture("gray2.mp4"))};
        QVERIFY(source.isValid());
        QTemporaryDir out;
        for (int i = 0; i < profiles.size(); ++i) {
            Outcome o;
            o.id = profiles.at(i).id();
            o.name = profiles.at(i).name().trimmed();
            o.extension = profiles.at(i).outputExtension();
            o.output = QString("%1/%2%3").arg(out.path(), o.id, o.extension);
            QVERIFY(EncodeSettingsBuilder::build(&profiles.at(i), &source, &o.settings));
            outcomes << o;
        }

        // Two jobs at a time, one per core.
        std::atomic<int> next{0};
        auto worker = [&] {
            Transcoder transcoder;
            for (int i = next++; i < outcomes.size(); i = next++) {
                Outcome &o = outcomes[i];
                transcoder.setEncodeSettings(o.settings);
                transcoder.addInput(source.filePath.toUtf8().constData());
                transcoder.run(o.output.toUtf8().constData());
                o.status = transcoder.lastStatus();
            }
        };
        std::thread a(worker), b(worker);
        a.join();
        b.join();

        QStringList table;
        QStringList unexpected;
        for (Outcome &o : outcomes) {
            const QString videoName = QString::fromLatin1(o.settings.videoEncoder).trimmed();
            const std::string videoEncoder =
                mediaengine::resolveEncoderName(o.settings.videoEncoder, mediaengine::CodecKind::Video);
            if (o.status != 2) {
                o.problem = QString("status %1").arg(o.status);
            } else {
                const ProbeResult p = ffprobe(o.output);
                QSize size(o.settings.width, o.settings.height);
                if (!p.ok)
                    o.problem = "ffprobe cannot read it";
                else if (p.formatName != kContainers.value(o.extension, "?"))
                    o.problem = "container " + p.formatName;
                else if (videoName.isEmpty() && p.videoStreams != 0)
                    o.problem = "a video stream in an audio profile";
                else if (!videoName.isEmpty() && p.videoCodec != codecNameOfEncoder(videoEncoder))
                    o.problem = "video codec " + p.videoCodec;
                else if (!videoName.isEmpty() && QSize(p.width, p.height) != size)
                    o.problem = QString("size %1x%2 for %3x%4")
                                    .arg(p.width)
                                    .arg(p.height)
                                    .arg(size.width())
                                    .arg(size.height());
                else if (p.audioStreams != 1)
                    o.problem = "no audio stream";
            }
            const bool allowed = kCannotWork.contains(o.id);
            table << QString("%1 %2 (%3): %4")
                         .arg(o.id, o.name, o.extension, o.problem.isEmpty() ? "ok" : o.problem);
            if (o.problem.isEmpty() == allowed)
                unexpected << table.last() + (allowed ? " (listed as impossible, yet it worked)" : "");
        }
        qInfo().noquote() << "outcomes:\n" + table.join('\n');
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join('\n')));
    }
};

TC_TEST_MAIN(TestAllProfiles)
#include "tst_allprofiles.moc"
