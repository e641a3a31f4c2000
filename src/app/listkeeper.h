#pragma once

#include "convert/batchqueue.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

// Keeps the media list between sessions: brings the saved list back at start and saves it
// whenever it changes, unless the settings say not to.
class ListKeeper : public QObject
{
    Q_OBJECT
public:
    explicit ListKeeper(QObject *parent = nullptr, const QString &path = QString());

    // Loads the saved items that still exist (through the loading dialog) and names the ones
    // that have gone in one message; then follows the list.
    void restore();
    QString path() const { return m_path; }
    // The batch whose items' statuses are kept with the list (and brought back to it).
    void setBatchQueue(BatchQueue *queue);

public slots:
    // Saves once the current event is over: a run of changes writes one file.
    void scheduleSave();
    void saveNow();

private:
    void onKeepListChanged(bool keep);
    void onBatchItemChanged(quint64 id);

    QString m_path;
    QTimer m_timer;
    bool m_restoring = false;
    QPointer<BatchQueue> m_queue;
    // The state each item had when the list was last saved: progress alone writes nothing.
    QHash<quint64, BatchQueue::State> m_savedStates;
};
