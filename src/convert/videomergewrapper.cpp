/*
 * Runs the merge on this thread; the destructor stops it and waits first.
 */
#include "convert/videomergewrapper.h"

VideoMergeWrapper::VideoMergeWrapper(QObject *parent) : QThread(parent) {}

VideoMergeWrapper::~VideoMergeWrapper()
{
    m_merge.stop();
    wait();
}

void VideoMergeWrapper::run()
{
    m_merge.merge(m_outputPath.toUtf8());
}
