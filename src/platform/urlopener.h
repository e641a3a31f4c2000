#pragma once

#include <QUrl>

#include <functional>

// Opens web pages in the user's browser. Every such page goes through here, so that tests can see
// it instead of a browser starting; the program opens them for real.
class UrlOpener
{
public:
    using Handler = std::function<bool(const QUrl &)>;

    // False when the desktop has no handler for the address.
    static bool open(const QUrl &url);
    // Replaces the desktop (tests); an empty handler brings it back.
    static void setHandler(Handler handler);
};
