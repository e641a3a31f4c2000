#pragma once

#include "profiles/formatinfo.h"

#include <QString>

#include <map>
#include <memory>

namespace tinyxml2 {
class XMLDocument;
}

// The compiled-in profile catalogue, read once and never changed.
class CVideoProfileInfoManager
{
public:
    static CVideoProfileInfoManager *instance();

    // A catalogue read from another file; the program itself uses instance().
    explicit CVideoProfileInfoManager(const QString &fileName);
    virtual ~CVideoProfileInfoManager();

    CVideoProfileInfoManager(const CVideoProfileInfoManager &) = delete;
    CVideoProfileInfoManager &operator=(const CVideoProfileInfoManager &) = delete;

    // Null when the id is unknown; never adds to the catalogue.
    const FormatInfo *getFormatInfo(const QString &id) const;
    int formatCount() const { return int(m_formats.size()); }

protected:
    virtual void load();

private:
    QString m_fileName;
    // Every FormatInfo points into this document, so it lives as long as the map.
    std::unique_ptr<tinyxml2::XMLDocument> m_document;
    std::map<QString, FormatInfo> m_formats;
};
