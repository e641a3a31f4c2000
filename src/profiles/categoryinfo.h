#pragma once

#include <QString>

// A category of the profile menu.
struct CategoryInfo
{
    QString title; // translated, for display
    QString icon;  // base name of the icon image
    // The title as the user profile file has it; lookups by title need this one, since the
    // translated title differs from it in any language but English.
    QString name;
};
