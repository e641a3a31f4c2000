/*
 * Keeps the user profile file as one object for the whole program: an XML tree of four category
 * groups whose Category elements list Format entries. On first use it copies the shipped file to
 * the user folder when the user has none, loads it, and clones in any shipped category the user
 * file lacks. Readers list a group's categories, optionally only those with a shown profile. They
 * wrap a category's Format elements, found by untranslated title, as VideoProfileFormatUserConfig
 * values. addRecent keeps the Recent category a most-recent-first list of at most ten entries and
 * saves after every change.
 */
#include "profiles/videoprofileuserconfig.h"

#include "platform/userdatafolder.h"
#include "profiles/userprofiledocument.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <tinyxml2.h>

namespace {

// The order matters twice: adoptMissingCategories places a missing group after the group before it
// here, and findCategory returns the first title match in this order.
const char *const kGroups[] = {"UserProfiles", "DVDProfiles", "FormatsProfiles", "DeviceProfiles"};
// The shipped categories whose titles are words, not makers' names: the titles come from the
// profile file, so their translations are listed here for the translators' tools to find.
[[maybe_unused]] const char *const kTranslatedTitles[] = {
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "Recent"),
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "My Favourites"),
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "Current Devices and Web"),
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "Common Video"),
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "Common Audio"),
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "HD Video"),
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "3D Video"),
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "Online Video"),
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "Game Hardware"),
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "Mobile Phones"),
    QT_TRANSLATE_NOOP("VideoProfileUserConfig", "Media Players")};
const int kMaxRecent = 10;

// An absent attribute gives a null QString, so callers can compare the result without a null
// check.
QString attributeOf(const tinyxml2::XMLElement *element, const char *name)
{
    const char *value = element->Attribute(name);
    return value ? QString::fromUtf8(value) : QString();
}

// Lower-cased first, so "FALSE" or "False" also count.
bool isShownFlag(const tinyxml2::XMLElement *format)
{
    // Only an explicit "false" shows a category's profile here: no flag is not enough.
    return attributeOf(format, "skip").toLower() == QLatin1String("false");
}

} // namespace

VideoProfileUserConfig *VideoProfileUserConfig::instance()
{
    // A function-local static is built once, on the first call, even when called from several
    // threads; the object is never deleted.
    static VideoProfileUserConfig *const config = [] {
        const QString userFile = userFileName();
        if (!QFileInfo::exists(userFile))
            seedUserFile(userFile, shippedFileName());
        auto *loaded = new VideoProfileUserConfig(userFile);
        // Runs on every start, so categories added to the shipped file reach a user file seeded
        // earlier.
        loaded->adoptMissingCategories(shippedFileName());
        return loaded;
    }();
    return config;
}

// The user's copy and the shipped one share the name upc.xml; only the folder differs.
QString VideoProfileUserConfig::userFileName()
{
    return UserDataFolder::path() + QStringLiteral("/upc.xml");
}

QString VideoProfileUserConfig::shippedFileName()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/upc.xml");
}

bool VideoProfileUserConfig::seedUserFile(const QString &userFile, const QString &shippedFile)
{
    // Never overwrites an existing user file; without a shipped file nothing is created and the
    // user file stays missing.
    if (QFileInfo::exists(userFile) || !QFileInfo::exists(shippedFile))
        return false;
    // QFile::copy does not create folders, so the user data folder is made first.
    QDir().mkpath(QFileInfo(userFile).absolutePath());
    if (!QFile::copy(shippedFile, userFile)) {
        qDebug("upc seed failed = [%s] -> [%s]", qPrintable(shippedFile), qPrintable(userFile));
        return false;
    }
    // An installed copy may be read-only; the user's own must take every change.
    QFile::setPermissions(userFile, QFile::permissions(userFile) | QFile::ReadOwner | QFile::WriteOwner);
    qDebug("upc seeded = [%s]", qPrintable(userFile));
    return true;
}

// A file that loads but has no root element gets an empty Config root, saved at once, so later
// group lookups and writes have a parent.
VideoProfileUserConfig::VideoProfileUserConfig(const QString &fileName)
    : m_document(std::make_unique<UserProfileDocument>())
{
    qDebug("upc config filename = %s", qPrintable(QDir::toNativeSeparators(fileName)));
    const bool loaded = m_document->load(fileName);
    qDebug("upc loaded = [%s]", loaded ? "true" : "false");
    if (!loaded) {
        qDebug("upc not usable (%s): the profile configuration stays empty and the file is left as it is",
               qPrintable(m_document->loadError()));
        return;
    }
    if (!m_document->RootElement()) {
        m_document->InsertEndChild(m_document->NewElement("Config"));
        m_document->save();
    }
}

VideoProfileUserConfig::~VideoProfileUserConfig() = default;

// Merges by group name and category title, never by content: categories already in the user file,
// and user categories the shipped file lacks, stay as they are. Returns how many categories were
// cloned in. It also returns 0 when the user document has no root or the other file cannot be read
// or parsed.
int VideoProfileUserConfig::adoptMissingCategories(const QString &otherFile)
{
    tinyxml2::XMLElement *root = m_document->RootElement();
    QFile file(otherFile);
    if (!root || !file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray data = file.readAll();
    tinyxml2::XMLDocument other;
    if (other.Parse(data.constData(), size_t(data.size())) != tinyxml2::XML_SUCCESS || !other.RootElement())
        return 0;

    int added = 0;
    tinyxml2::XMLElement *previousGroup = nullptr;
    for (const char *groupName : kGroups) {
        const tinyxml2::XMLElement *theirs = other.RootElement()->FirstChildElement(groupName);
        tinyxml2::XMLElement *ours = group(groupName);
        // A group the user file lacks is created empty after the last existing group in kGroups
        // order, or as the root's first child when none comes before it.
        if (theirs && !ours) {
            ours = m_document->NewElement(groupName);
            if (previousGroup)
                root->InsertAfterChild(previousGroup, ours);
            else
                root->InsertFirstChild(ours);
        }
        // Tracked even when the shipped file lacks this group, so a later new group lands after
        // it.
        if (ours)
            previousGroup = ours;
        if (!theirs)
            continue;
        tinyxml2::XMLElement *previous = nullptr;
        for (const tinyxml2::XMLElement *category = theirs->FirstChildElement("Category"); category;
             category = category->NextSiblingElement("Category")) {
            const char *title = category->Attribute("title");
            tinyxml2::XMLElement *mine = ours->FirstChildElement("Category");
            // The two-argument Attribute of tinyxml2 returns non-null only when the attribute has
            // exactly that value.
            while (mine && !(title && mine->Attribute("title", title)))
                mine = mine->NextSiblingElement("Category");
            // Example: shipped A, B, C and user A, C: B matches nothing and is cloned after A, the
            // match of the previous shipped category; C then matches and becomes the anchor for
            // the next one.
            if (!mine) {
                // Cloned into the user document with all its Format children, so the copy belongs
                // to the tree it joins.
                mine = category->DeepClone(m_document.get())->ToElement();
                if (previous)
                    ours->InsertAfterChild(previous, mine);
                else
                    ours->InsertFirstChild(mine);
                qDebug("upc gained category = [%s]", title ? title : "");
                ++added;
            }
            previous = mine;
        }
    }
    // Saved only when something was added, so an up-to-date file is not rewritten on every start.
    if (added > 0)
        m_document->save();
    return added;
}

QString VideoProfileUserConfig::fileName() const
{
    return m_document->fileName();
}

bool VideoProfileUserConfig::isLoaded() const
{
    return m_document->isLoaded();
}

bool VideoProfileUserConfig::save()
{
    return m_document->save();
}

tinyxml2::XMLElement *VideoProfileUserConfig::group(const char *name) const
{
    tinyxml2::XMLElement *root = m_document->RootElement();
    return root ? root->FirstChildElement(name) : nullptr;
}

// The raw title goes through tr, so titles listed in kTranslatedTitles can come back translated
// and others unchanged; the raw title is also kept as the untranslated name that lookups use.
CategoryInfo VideoProfileUserConfig::categoryInfo(const tinyxml2::XMLElement *category) const
{
    const QString name = attributeOf(category, "title");
    return CategoryInfo{tr(name.toUtf8().constData()), attributeOf(category, "icon"), name};
}

QList<CategoryInfo> VideoProfileUserConfig::categories(const char *groupName, bool onlyShown) const
{
    QList<CategoryInfo> result;
    const tinyxml2::XMLElement *parent = group(groupName);
    for (const tinyxml2::XMLElement *category = parent ? parent->FirstChildElement("Category") : nullptr;
         category; category = category->NextSiblingElement("Category")) {
        // A category shows when it has no Format at all, or when any Format carries skip="false";
        // the loop stops at the first such one. Example: Formats with skip "true", none and
        // "false" show the category; with only "true" and none it is left out.
        if (onlyShown) {
            const tinyxml2::XMLElement *first = category->FirstChildElement("Format");
            bool shown = !first;
            for (const tinyxml2::XMLElement *format = first; format && !shown;
                 format = format->NextSiblingElement("Format"))
                shown = isShownFlag(format);
            if (!shown)
                continue;
        }
        result.append(categoryInfo(category));
    }
    return result;
}

// User categories are never filtered, so Recent and the favourites are listed even when every
// entry in them is skipped.
QList<CategoryInfo> VideoProfileUserConfig::userCategories() const
{
    return categories("UserProfiles", false);
}

QList<CategoryInfo> VideoProfileUserConfig::allCategories(const char *groupName) const
{
    return categories(groupName, false);
}

QList<CategoryInfo> VideoProfileUserConfig::dvdCategories() const
{
    return categories("DVDProfiles", true);
}

QList<CategoryInfo> VideoProfileUserConfig::formatCategories() const
{
    return categories("FormatsProfiles", true);
}

QList<CategoryInfo> VideoProfileUserConfig::deviceCategories() const
{
    return categories("DeviceProfiles", true);
}

// Compares the raw UTF-8 title, so callers pass the untranslated name; the first match in kGroups
// order wins.
tinyxml2::XMLElement *VideoProfileUserConfig::findCategory(const QString &title) const
{
    const QByteArray key = title.toUtf8();
    for (const char *groupName : kGroups) {
        tinyxml2::XMLElement *parent = group(groupName);
        for (tinyxml2::XMLElement *category = parent ? parent->FirstChildElement("Category") : nullptr;
             category; category = category->NextSiblingElement("Category")) {
            const char *value = category->Attribute("title");
            if (value && key == value)
                return category;
        }
    }
    return nullptr;
}

tinyxml2::XMLElement *VideoProfileUserConfig::recentCategory() const
{
    tinyxml2::XMLElement *users = group("UserProfiles");
    tinyxml2::XMLElement *category = users ? users->FirstChildElement("Category") : nullptr;
    // Found by the literal title "Recent", within the user group only; addRecent does nothing when
    // it is absent.
    while (category && attributeOf(category, "title") != QLatin1String("Recent"))
        category = category->NextSiblingElement("Category");
    return category;
}

CategoryInfo VideoProfileUserConfig::categoryInfo(const QString &title) const
{
    const tinyxml2::XMLElement *category = findCategory(title);
    // An unknown title yields a default CategoryInfo.
    return category ? categoryInfo(category) : CategoryInfo();
}

QList<VideoProfileFormatUserConfig> VideoProfileUserConfig::profiles(const QString &title,
                                                                     bool includeHidden) const
{
    QList<VideoProfileFormatUserConfig> result;
    tinyxml2::XMLElement *category = findCategory(title);
    for (tinyxml2::XMLElement *format = category ? category->FirstChildElement("Format") : nullptr; format;
         format = format->NextSiblingElement("Format")) {
        VideoProfileFormatUserConfig profile(format);
        // Entries whose id the catalogue lacks are always dropped; skipped ones are dropped unless
        // includeHidden is set.
        if (profile.isValid() && (includeHidden || !profile.isSkipped())) {
            result.append(profile);
            continue;
        }
        qDebug("Format is not Valid! id = [%s]", qPrintable(attributeOf(format, "id")));
    }
    return result;
}

VideoProfileFormatUserConfig VideoProfileUserConfig::defaultProfile() const
{
    // The first Recent entry is returned as it is, without checking its validity or skip flag.
    if (tinyxml2::XMLElement *recent = recentCategory()) {
        if (tinyxml2::XMLElement *first = recent->FirstChildElement("Format"))
            return VideoProfileFormatUserConfig(first);
    }
    // Only the first non-empty group is tried: the first shown category of the DVD group, else of
    // the format group, else of the device group. If that category yields no profile, the result
    // is invalid rather than taken from a later group. Hidden profiles count here.
    for (const QList<CategoryInfo> &list : {dvdCategories(), formatCategories(), deviceCategories()}) {
        if (list.isEmpty())
            continue;
        const QList<VideoProfileFormatUserConfig> candidates = profiles(list.first().name, true);
        return candidates.isEmpty() ? VideoProfileFormatUserConfig() : candidates.first();
    }
    // Invalid when no group has a shown category and Recent is empty or missing.
    return {};
}

void VideoProfileUserConfig::addRecent(const QString &id)
{
    tinyxml2::XMLElement *recent = recentCategory();
    if (!recent)
        return;

    // Ids are compared as raw UTF-8 bytes against each Recent entry's id attribute.
    const QByteArray key = id.toUtf8();
    tinyxml2::XMLElement *entry = nullptr;
    for (tinyxml2::XMLElement *format = recent->FirstChildElement("Format"); format;
         format = format->NextSiblingElement("Format")) {
        const char *value = format->Attribute("id");
        if (value && key == value) {
            entry = format;
            break;
        }
    }

    // Entries leave the tree but stay alive: the current profile or a menu may point at one.
    // A re-used entry moves to the front as it is, so what it carries is kept.
    if (entry)
        m_document->park(entry);
    // Counts what remains after a re-used entry was taken out. Example: ten entries and a new id:
    // the last is parked, leaving nine, and the insert brings it back to ten. With ten entries and
    // a re-used id, taking it out leaves nine and nothing is trimmed.
    int count = 0;
    for (const tinyxml2::XMLElement *format = recent->FirstChildElement("Format"); format;
         format = format->NextSiblingElement("Format"))
        ++count;
    while (count >= kMaxRecent) {
        tinyxml2::XMLElement *last = recent->LastChildElement("Format");
        // Trimmed from the end, so the oldest entries go first.
        m_document->park(last);
        --count;
    }
    if (!entry) {
        entry = m_document->NewElement("Format");
        entry->SetAttribute("id", key.constData());
        // The new entry carries the values the profile was given, wherever they were set.
        for (tinyxml2::XMLElement *candidate : VideoProfileFormatUserConfig::entriesOfProfile(entry)) {
            // The new element itself is skipped, and only the first other entry of the same id
            // that has overrides is copied.
            if (candidate != entry && VideoProfileFormatUserConfig::hasOverrides(candidate)) {
                VideoProfileFormatUserConfig::copyOverrides(candidate, entry);
                break;
            }
        }
    }
    // The entry goes right before the first Format, after any other nodes that precede it; with no
    // Format it goes after the last child, and into an empty category as its first child.
    tinyxml2::XMLElement *first = recent->FirstChildElement("Format");
    tinyxml2::XMLNode *before = first ? first->PreviousSibling() : recent->LastChild();
    if (before)
        recent->InsertAfterChild(before, entry);
    else
        recent->InsertFirstChild(entry);
    // Saved on every call, also when only the order changed.
    m_document->save();
}
