/*
 * Reads the profile catalogue XML once, into a document it owns, and indexes its FormatInfo
 * entries by id in a map. instance builds the shared catalogue from the compiled-in resource on
 * first use. The constructor loads at once, so getFormatInfo only ever looks up. An unreadable or
 * unparsable file leaves the catalogue empty, and every lookup then returns null.
 */
#include "profiles/cvideoprofileinfomanager.h"

#include <QDebug>
#include <QFile>

#include <tinyxml2.h>

CVideoProfileInfoManager *CVideoProfileInfoManager::instance()
{
    // Created once and never deleted, so the pointers it hands out stay valid for the whole run.
    static CVideoProfileInfoManager *const catalogue =
        new CVideoProfileInfoManager(QStringLiteral(":/res/Format.dat"));
    return catalogue;
}

CVideoProfileInfoManager::CVideoProfileInfoManager(const QString &fileName)
    : m_fileName(fileName), m_document(std::make_unique<tinyxml2::XMLDocument>())
{
    load();
}

CVideoProfileInfoManager::~CVideoProfileInfoManager() = default;

void CVideoProfileInfoManager::load()
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug("profile catalogue unreadable = [%s]", qPrintable(m_fileName));
        return;
    }
    const QByteArray data = file.readAll();
    if (m_document->Parse(data.constData(), size_t(data.size())) != tinyxml2::XML_SUCCESS) {
        qDebug("profile catalogue not parsed = [%s] [%s]", qPrintable(m_fileName), m_document->ErrorStr());
        // Clearing drops any partial tree, so the map stays empty.
        m_document->Clear();
        return;
    }
    const tinyxml2::XMLElement *root = m_document->RootElement();
    for (const tinyxml2::XMLElement *entry = root ? root->FirstChildElement("FormatInfo") : nullptr; entry;
         entry = entry->NextSiblingElement("FormatInfo")) {
        FormatInfo info(entry);
        // A repeated id replaces the earlier entry.
        m_formats.insert_or_assign(info.id(), info);
    }
}

const FormatInfo *CVideoProfileInfoManager::getFormatInfo(const QString &id) const
{
    const auto it = m_formats.find(id);
    // An entry without an element counts as unknown as well.
    if (it == m_formats.end() || !it->second.element()) {
        qDebug("getFormatInfo Failed. formatID = [%s]", qPrintable(id));
        return nullptr;
    }
    return &it->second;
}
