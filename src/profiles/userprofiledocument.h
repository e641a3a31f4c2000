#pragma once

#include <QString>

#include <tinyxml2.h>

// The parsed user profile file together with the place it is saved to. Profile values find it
// through their element's document, so that every change can be saved at once.
class UserProfileDocument : public tinyxml2::XMLDocument
{
public:
    UserProfileDocument() = default;

    // Reads the file; false (and an empty document) when it is missing or does not parse.
    bool load(const QString &fileName);
    QString fileName() const { return m_fileName; }
    bool isLoaded() const { return m_loaded; }
    QString loadError() const { return m_loadError; }

    // Writes the whole document back to the file it came from. Only a document that was loaded
    // is ever written, so a file that did not parse stays as it is.
    bool save();

    // Takes an element out of the tree but keeps it alive: profile values may still point at it.
    void park(tinyxml2::XMLElement *element);

private:
    QString m_fileName;
    QString m_loadError;
    bool m_loaded = false;
    tinyxml2::XMLElement *m_parked = nullptr;
};
