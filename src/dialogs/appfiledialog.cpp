/*
 * Sends each chooser request either to the stored handler, packed as a Request with its kind,
 * caption, directory and filter, or to the matching QFileDialog call. The single-path methods take
 * the first path the handler returns, or an empty string when it returns none.
 */
#include "dialogs/appfiledialog.h"

#include <QFileDialog>

namespace {
AppFileDialog::Handler &handler()
{
    static AppFileDialog::Handler h;
    return h;
}

// Turns a handler's list into one path: {"a", "b"} gives "a", and an empty list (cancel) gives an
// empty string.
QString firstOf(const QStringList &paths)
{
    return paths.isEmpty() ? QString() : paths.first();
}
} // namespace

QStringList AppFileDialog::getOpenFileNames(QWidget *parent, const QString &caption, const QString &directory,
                                            const QString &filter)
{
    if (handler())
        return handler()({Kind::OpenFiles, caption, directory, filter});
    return QFileDialog::getOpenFileNames(parent, caption, directory, filter);
}

QString AppFileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                                       const QString &filter)
{
    if (handler())
        return firstOf(handler()({Kind::OpenFile, caption, directory, filter}));
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString AppFileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                                       const QString &filter)
{
    if (handler())
        return firstOf(handler()({Kind::SaveFile, caption, directory, filter}));
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString AppFileDialog::getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory)
{
    // A folder request carries no filter. The real chooser lists only folders and leaves symbolic
    // links unresolved.
    if (handler())
        return firstOf(handler()({Kind::Folder, caption, directory, {}}));
    return QFileDialog::getExistingDirectory(parent, caption, directory,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void AppFileDialog::setHandler(Handler h)
{
    handler() = std::move(h);
}
