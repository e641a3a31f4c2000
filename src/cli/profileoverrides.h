#pragma once

#include "profiles/videoprofileformatuserconfig.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CommandLineOptions;

namespace tinyxml2 {
class XMLDocument;
}

// The advanced dialog's values given on the command line: each must be one of the profile's
// own choices, as in the dialog, and changes the profile for this run only (the user's
// profile file is never written).
class ProfileOverrides
{
public:
    ProfileOverrides();
    ~ProfileOverrides();

    // The value options, in the order --show-profile lists them.
    static QStringList optionNames();

    // The profile with the given options applied; false with error() naming the option and
    // what it accepts when a value is not among the profile's choices.
    bool apply(const VideoProfileFormatUserConfig &profile, const CommandLineOptions &options);
    QString error() const { return m_error; }
    // Valid after a successful apply; lives as long as this object.
    VideoProfileFormatUserConfig profile() const { return m_profile; }

    // The profile's value for an option as the option writes it ("720x480", "29.97", "keep").
    static QString currentText(const VideoProfileFormatUserConfig &profile, const QString &option);
    // What the option accepts for this profile, in the profile's order.
    static QStringList acceptedTexts(const VideoProfileFormatUserConfig &profile, const QString &option);

private:
    std::unique_ptr<tinyxml2::XMLDocument> m_scratch;
    VideoProfileFormatUserConfig m_profile;
    QString m_error;
};
