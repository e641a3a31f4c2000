#pragma once

#include "profiles/categoryinfo.h"
#include "profiles/videoprofileformatuserconfig.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

class UserProfileDocument;

namespace tinyxml2 {
class XMLElement;
}

// The user's side of the output profiles: the categories of the profile menu in four groups,
// the profiles each lists and whether they are hidden, the recent list and the user's
// parameter overrides. It loads the user profile file once and saves it after every change.
class VideoProfileUserConfig
{
    Q_DECLARE_TR_FUNCTIONS(VideoProfileUserConfig)
public:
    // The user's own file in the per-user data folder, seeded from the shipped one on first use.
    static VideoProfileUserConfig *instance();

    // A configuration read from the given file, for tests and tools; the program uses instance().
    explicit VideoProfileUserConfig(const QString &fileName);
    ~VideoProfileUserConfig();

    VideoProfileUserConfig(const VideoProfileUserConfig &) = delete;
    VideoProfileUserConfig &operator=(const VideoProfileUserConfig &) = delete;

    static QString userFileName();
    static QString shippedFileName();
    // Copies the shipped file to the user's place when the user has none; never overwrites.
    static bool seedUserFile(const QString &userFile, const QString &shippedFile);

    // Adds each category of another profile file (the shipped one) that this one lacks, at the
    // place it has there, so that a file from an older version gains new categories; what this
    // file holds stays as it is. Saves when anything was added; returns how many categories.
    int adoptMissingCategories(const QString &otherFile);

    QString fileName() const;
    bool isLoaded() const;

    QList<CategoryInfo> userCategories() const;
    // Each leaves out a category that has profiles but none shown.
    QList<CategoryInfo> dvdCategories() const;
    QList<CategoryInfo> formatCategories() const;
    QList<CategoryInfo> deviceCategories() const;
    // Every category of a group ("DVDProfiles", "FormatsProfiles", "DeviceProfiles",
    // "UserProfiles"), whether its profiles are shown or not.
    QList<CategoryInfo> allCategories(const char *groupName) const;

    // The first category of that title, searching the groups in menu order; empty when none.
    CategoryInfo categoryInfo(const QString &title) const;
    QList<VideoProfileFormatUserConfig> profiles(const QString &title, bool includeHidden) const;

    // The newest recent profile, else the first profile of the first DVD, format or device
    // category; invalid when there is none.
    VideoProfileFormatUserConfig defaultProfile() const;

    // Puts the id at the front of the recent list, which keeps at most 10 entries.
    void addRecent(const QString &id);

    bool save();

private:
    tinyxml2::XMLElement *group(const char *name) const;
    QList<CategoryInfo> categories(const char *groupName, bool onlyShown) const;
    tinyxml2::XMLElement *findCategory(const QString &title) const;
    tinyxml2::XMLElement *recentCategory() const;
    CategoryInfo categoryInfo(const tinyxml2::XMLElement *category) const;

    std::unique_ptr<UserProfileDocument> m_document;
};
