#pragma once

#include <QMetaType>
#include <QSize>
#include <QString>

// An output profile as the program passes it around. Until the catalogue exists every value is
// invalid; only invalid values can be made.
class VideoProfileFormatUserConfig
{
public:
    VideoProfileFormatUserConfig() = default;

    bool isValid() const { return false; }
    QString id() const { return {}; }
    QString name() const { return {}; }
    QSize outputSize() const { return {}; }
};

Q_DECLARE_METATYPE(VideoProfileFormatUserConfig)
