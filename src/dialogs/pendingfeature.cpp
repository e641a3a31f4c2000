/*
 * Logs the feature name and shows an information box saying it is not available yet, translated
 * under the PendingFeature context.
 */
#include "dialogs/pendingfeature.h"

#include "dialogs/appmessagebox.h"

#include <QCoreApplication>

void reportPendingFeature(const QString &feature)
{
    qDebug("pending feature = [%s]", qPrintable(feature));
    AppMessageBox::information(
        QCoreApplication::translate("PendingFeature", "Not Available"),
        QCoreApplication::translate("PendingFeature", "%1 is not available in this version yet.")
            .arg(feature));
}
