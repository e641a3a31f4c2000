/*
 * Wraps one Format element of the user's profile file and pairs it with the compiled-in catalogue
 * record of the same id. Each getter returns the element's own attribute when it has one, and the
 * catalogue default otherwise; choice lists and identity come only from the catalogue. Setters
 * write the override to every Format element with that id in the document, since one profile can
 * appear under several categories, and then write the document back to its file. setSkipped can
 * leave out that spread and the save, so that changes can be batched.
 */
#include "profiles/videoprofileformatuserconfig.h"

#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/formatinfo.h"
#include "profiles/userprofiledocument.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>

namespace {

// Text that does not parse as a decimal int gives 0.
int toInt(const char *text)
{
    bool ok = false;
    const int value = QString::fromUtf8(text).toInt(&ok, 10);
    return ok ? value : 0;
}

// The attributes that carry a user's encoding choices. copyOverrides and hasOverrides use exactly
// these, and "skip" is not among them.
const char *const kOverrides[] = {"videoEncoder", "width",      "height",   "frameRate",   "videoBitrate",
                                  "audioEncoder", "sampleRate", "channels", "audioBitrate"};

// Walks the whole subtree depth first, so Format elements at any category depth are found in
// document order.
void collectSameId(tinyxml2::XMLNode *parent, const char *id, QList<tinyxml2::XMLElement *> &found)
{
    for (tinyxml2::XMLElement *child = parent->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const char *value = child->Attribute("id");
        // Both the id and the element name must match, so an element of another kind that shares
        // the id is not collected.
        if (value && std::strcmp(value, id) == 0 && std::strcmp(child->Name(), "Format") == 0)
            found.append(child);
        collectSameId(child, id, found);
    }
}

} // namespace

QList<tinyxml2::XMLElement *> VideoProfileFormatUserConfig::entriesOfProfile(tinyxml2::XMLElement *element)
{
    QList<tinyxml2::XMLElement *> found;
    if (!element)
        return found;
    // The given element always comes first, even when it has no id or no document; the others
    // follow in document order, without the given element a second time.
    found.append(element);
    const char *id = element->Attribute("id");
    tinyxml2::XMLDocument *document = element->GetDocument();
    if (!id || !document)
        return found;
    QList<tinyxml2::XMLElement *> others;
    collectSameId(document, id, others);
    for (tinyxml2::XMLElement *other : others) {
        if (other != element)
            found.append(other);
    }
    return found;
}

bool VideoProfileFormatUserConfig::isForDevice() const
{
    // Titles of categories whose profiles are not for a device, and titles of categories that only
    // hold copies of profiles found elsewhere.
    static const char *const notDevices[] = {"DVD", "Common Video", "Common Audio", "HD Video", "3D Video"};
    static const char *const copies[] = {"Recent", "My Favourites"};
    auto titleOf = [](const tinyxml2::XMLElement *entry) -> QString {
        const tinyxml2::XMLElement *category = entry->Parent() ? entry->Parent()->ToElement() : nullptr;
        const char *title = category ? category->Attribute("title") : nullptr;
        return title ? QString::fromUtf8(title) : QString();
    };
    // The first entry outside the copy categories decides. A profile in Recent and under a device
    // category counts as for a device; one in Recent and under HD Video does not. A profile found
    // only in copy categories, or only in untitled ones, gives false.
    for (tinyxml2::XMLElement *entry : entriesOfProfile(m_element)) {
        const QString title = titleOf(entry);
        if (title.isEmpty() || std::any_of(std::begin(copies), std::end(copies),
                                           [&](const char *c) { return title == QLatin1String(c); }))
            continue;
        return std::none_of(std::begin(notDevices), std::end(notDevices),
                            [&](const char *c) { return title == QLatin1String(c); });
    }
    return false;
}

void VideoProfileFormatUserConfig::copyOverrides(const tinyxml2::XMLElement *from, tinyxml2::XMLElement *to)
{
    if (!from || !to)
        return;
    // Only the attributes the source has are copied; any the source lacks keep their values on the
    // target.
    for (const char *attribute : kOverrides) {
        if (const char *value = from->Attribute(attribute))
            to->SetAttribute(attribute, value);
    }
}

bool VideoProfileFormatUserConfig::hasOverrides(const tinyxml2::XMLElement *element)
{
    for (const char *attribute : kOverrides) {
        // A null element has no overrides.
        if (element && element->Attribute(attribute))
            return true;
    }
    return false;
}

VideoProfileFormatUserConfig::VideoProfileFormatUserConfig(tinyxml2::XMLElement *userElement)
    : m_element(userElement)
{
    if (!m_element)
        return;
    const char *id = m_element->Attribute("id");
    // The catalogue record is found once, here. A missing id looks up an empty id, and an id the
    // catalogue lacks leaves no record, so the catalogue getters then return empty values.
    m_info = CVideoProfileInfoManager::instance()->getFormatInfo(id ? QString::fromUtf8(id) : QString());
}

QString VideoProfileFormatUserConfig::userValue(const char *attribute, const QString &fallback) const
{
    const char *value = m_element ? m_element->Attribute(attribute) : nullptr;
    // An attribute that is present but empty still takes the place of the fallback.
    return value ? QString::fromUtf8(value) : fallback;
}

void VideoProfileFormatUserConfig::setUserValue(const char *attribute, const QString &value)
{
    if (!m_element)
        return;
    // The values belong to the profile, not to one menu entry: the same profile picked from
    // Recent, or current after a restart, must encode the same.
    for (tinyxml2::XMLElement *entry : entriesOfProfile(m_element))
        entry->SetAttribute(attribute, value.toUtf8().constData());
    // Each call writes the whole document back.
    save();
}

// m_element must not be null here; setUserValue and setOutputSize both return before this call
// when it is.
void VideoProfileFormatUserConfig::save() const
{
    // Only a document that came from the user's file is written back.
    if (auto *document = dynamic_cast<UserProfileDocument *>(m_element->GetDocument()))
        document->save();
}

QString VideoProfileFormatUserConfig::id() const
{
    return m_info ? m_info->id() : QString();
}

QString VideoProfileFormatUserConfig::name() const
{
    return m_info ? m_info->name() : QString();
}

QString VideoProfileFormatUserConfig::icon() const
{
    return m_info ? m_info->icon() : QString();
}

QString VideoProfileFormatUserConfig::outputExtension() const
{
    return m_info ? m_info->outputExtension() : QString();
}

bool VideoProfileFormatUserConfig::isSkipped() const
{
    // Case is ignored, so "TRUE" skips too; a missing attribute or any other text means not
    // skipped.
    return userValue("skip", QString()).toLower() == QLatin1String("true");
}

void VideoProfileFormatUserConfig::setSkipped(bool skip, bool saveNow)
{
    // Without saveNow, only this element changes and nothing is written; the profile's other
    // entries and the file are left as they are.
    if (!saveNow) {
        if (m_element)
            m_element->SetAttribute("skip", skip ? "true" : "false");
        return;
    }
    setUserValue("skip", skip ? QStringLiteral("true") : QStringLiteral("false"));
}

QString VideoProfileFormatUserConfig::videoEncoder() const
{
    // An override wins over the catalogue default; an unknown profile without an override gives an
    // empty string.
    return userValue("videoEncoder", m_info ? m_info->videoEncoder() : QString());
}

void VideoProfileFormatUserConfig::setVideoEncoder(const QString &codec)
{
    setUserValue("videoEncoder", codec);
}

QSize VideoProfileFormatUserConfig::outputSize() const
{
    const char *width = m_element ? m_element->Attribute("width") : nullptr;
    const char *height = m_element ? m_element->Attribute("height") : nullptr;
    // Half an override would give a size nobody chose.
    if (width && height)
        return QSize(toInt(width), toInt(height));
    // Without a full override, the catalogue's default size is used, or 0x0 when there is no
    // record. A stored "0*0" keep value also reads back as 0x0.
    return m_info ? QSize(m_info->width(), m_info->height()) : QSize(0, 0);
}

void VideoProfileFormatUserConfig::setOutputSize(const QString &size)
{
    // "1280*720" splits into two parts; "Keep Original", or any text without exactly two parts, is
    // ignored. Parts are stored as written, and a part that is not a number reads back as 0.
    const QStringList parts = size.split(QLatin1Char('*'), Qt::SkipEmptyParts);
    if (parts.size() != 2 || !m_element)
        return;
    // Width and height go to each entry together, so no entry ends up holding half a size.
    for (tinyxml2::XMLElement *entry : entriesOfProfile(m_element)) {
        entry->SetAttribute("width", parts.at(0).toUtf8().constData());
        entry->SetAttribute("height", parts.at(1).toUtf8().constData());
    }
    save();
}

QString VideoProfileFormatUserConfig::frameRate() const
{
    return userValue("frameRate", m_info ? m_info->frameRate() : QString());
}

void VideoProfileFormatUserConfig::setFrameRate(const QString &thousandths)
{
    setUserValue("frameRate", thousandths);
}

QString VideoProfileFormatUserConfig::videoBitrate() const
{
    return userValue("videoBitrate", m_info ? m_info->videoBitrate() : QString());
}

void VideoProfileFormatUserConfig::setVideoBitrate(const QString &bitsPerSecond)
{
    setUserValue("videoBitrate", bitsPerSecond);
}

QString VideoProfileFormatUserConfig::audioEncoder() const
{
    return userValue("audioEncoder", m_info ? m_info->audioEncoder() : QString());
}

void VideoProfileFormatUserConfig::setAudioEncoder(const QString &codec)
{
    setUserValue("audioEncoder", codec);
}

QString VideoProfileFormatUserConfig::sampleRate() const
{
    return userValue("sampleRate", m_info ? m_info->sampleRate() : QString());
}

void VideoProfileFormatUserConfig::setSampleRate(const QString &hertz)
{
    setUserValue("sampleRate", hertz);
}

QString VideoProfileFormatUserConfig::channels() const
{
    return userValue("channels", m_info ? m_info->channels() : QString());
}

void VideoProfileFormatUserConfig::setChannels(const QString &count)
{
    setUserValue("channels", count);
}

QString VideoProfileFormatUserConfig::audioBitrate() const
{
    return userValue("audioBitrate", m_info ? m_info->audioBitrate() : QString());
}

void VideoProfileFormatUserConfig::setAudioBitrate(const QString &bitsPerSecond)
{
    setUserValue("audioBitrate", bitsPerSecond);
}

// The lists come only from the catalogue; user overrides never add choices.
QStringList VideoProfileFormatUserConfig::videoEncoderList() const
{
    return m_info ? m_info->videoEncoderList() : QStringList();
}

QStringList VideoProfileFormatUserConfig::resolutionList() const
{
    return m_info ? m_info->resolutionList() : QStringList();
}

QStringList VideoProfileFormatUserConfig::frameRateList() const
{
    return m_info ? m_info->frameRateList() : QStringList();
}

QStringList VideoProfileFormatUserConfig::videoBitrateList() const
{
    return m_info ? m_info->videoBitrateList() : QStringList();
}

QStringList VideoProfileFormatUserConfig::audioEncoderList() const
{
    return m_info ? m_info->audioEncoderList() : QStringList();
}

QStringList VideoProfileFormatUserConfig::sampleRateList() const
{
    return m_info ? m_info->sampleRateList() : QStringList();
}

QStringList VideoProfileFormatUserConfig::channelList() const
{
    return m_info ? m_info->channelList() : QStringList();
}

QStringList VideoProfileFormatUserConfig::audioBitrateList() const
{
    return m_info ? m_info->audioBitrateList() : QStringList();
}
