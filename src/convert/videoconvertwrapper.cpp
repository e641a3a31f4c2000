#include "convert/videoconvertwrapper.h"

VideoConvertWrapper::VideoConvertWrapper(QObject *parent) : QThread(parent) {}

VideoConvertWrapper::~VideoConvertWrapper()
{
    // The transcoder dies with this object: never while its job still runs.
    m_transcoder.stop();
    wait();
}

void VideoConvertWrapper::run()
{
    m_transcoder.run(m_outputPath.toUtf8().constData());
}
