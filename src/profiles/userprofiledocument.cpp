#include "profiles/userprofiledocument.h"

#include <QFile>
#include <QSaveFile>

bool UserProfileDocument::load(const QString &fileName)
{
    Clear();
    m_parked = nullptr;
    m_fileName = fileName;
    m_loaded = false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_loadError = file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    if (Parse(data.constData(), size_t(data.size())) != tinyxml2::XML_SUCCESS) {
        m_loadError = QString::fromUtf8(ErrorStr());
        Clear();
        return false;
    }
    m_loadError.clear();
    m_loaded = true;
    return true;
}

bool UserProfileDocument::save()
{
    if (!m_loaded)
        return false;
    tinyxml2::XMLPrinter printer;
    Print(&printer);
    // Written aside and renamed, so an interrupted save never leaves a half file behind.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(printer.CStr(), printer.CStrSize() - 1);
    return file.commit();
}

void UserProfileDocument::park(tinyxml2::XMLElement *element)
{
    // An element created by the document but never inserted belongs to it until it is destroyed.
    if (!m_parked)
        m_parked = NewElement("Parked");
    m_parked->InsertEndChild(element);
}
