#pragma once

#include <QByteArray>
#include <QFile>

#include <tinyxml2.h>

// The catalogue compiled into the program, as its XML document.
inline bool loadCatalogue(tinyxml2::XMLDocument &formats)
{
    QFile catalogue(QStringLiteral(":/res/Format.dat"));
    if (!catalogue.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = catalogue.readAll();
    return formats.Parse(bytes.constData(), size_t(bytes.size())) == tinyxml2::XML_SUCCESS;
}
