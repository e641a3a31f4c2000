#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace captureengine {

// What a page asked for, as far as capturing cares: the media of a <video> or <audio>
// element, a request of the page's script (where players fetch HLS and DASH manifests), the
// page or a frame itself, and everything else (pictures, styles, scripts), which is ignored.
enum class RequestKind
{
    Media,
    Fetch,
    Page,
    Other
};

// Finds the video a page plays and saves it into a folder: a media file as it is, an HLS or DASH
// stream as one playable file. The page's requests come in through addRequest(); listen() blocks
// its thread until the capture has ended; the other calls may come from any thread meanwhile.
class StreamSniffer
{
public:
    static constexpr int PathBufferSize = 1024;

    StreamSniffer();
    ~StreamSniffer();
    StreamSniffer(const StreamSniffer &) = delete;
    StreamSniffer &operator=(const StreamSniffer &) = delete;

    // A request of the page (UTF-8 URL). Only http and https media and script requests count; a
    // script's request only when it is an HLS or DASH manifest. Requests are kept until a listen()
    // takes them, so those of a page that starts loading before listen() are not lost.
    void addRequest(const char *url, RequestKind kind);

    // Captures the stream of the page at `address` (UTF-8 http or https URL), or the address
    // itself when it is a media file or a manifest, into `folder` (UTF-8, an existing folder).
    // Writes the saved file's path, NUL-terminated, into `buffer` (PathBufferSize bytes), or ""
    // when nothing was saved. Returns 1 when a file was saved, else 0 (lastMessage() says why).
    int listen(const char *address, const char *folder, char *buffer);

    // 0..100; 0 while the length is unknown.
    void downloadProgress(double *percent) const;
    // Bytes saved so far by the running capture.
    int64_t downloadedBytes() const { return m_bytes.load(); }

    // Ends a running listen() soon and removes its partial file. A stop that comes before
    // listen() starts ends that listen() at once.
    void stopListening();

    // Before listen(). Without waiting, only the address itself is captured (there is no page).
    void setWaitForPage(bool wait) { m_waitForPage = wait; }
    // A capture that receives nothing for this long fails.
    void setStallTimeout(int milliseconds) { m_stallTimeoutMs = milliseconds; }
    // A capture stops (and fails) when the folder's disk has less free space than this.
    void setFreeSpaceFloor(int64_t bytes) { m_freeSpaceFloor = bytes; }
    // A page that has played no video this long after listen() began ends the wait (and fails).
    void setPageTimeout(int milliseconds) { m_pageTimeoutMs = milliseconds; }

    // Why the last listen() saved nothing, in English; read after it returned.
    std::string lastMessage() const;
    // What the file the last listen() saved lacks (a stream that missed pieces leaves gaps), in
    // English; empty when the file is whole or nothing was saved.
    std::string lastWarning() const;

    // The extensions saved files get, without the dot.
    static const char *const *savedExtensions();

private:
    struct Request
    {
        std::string url;
        RequestKind kind;
    };

    bool takeRequest(Request *request);
    void setMessage(const std::string &message, const std::string &warning = std::string());
    friend class ListenSession;

    mutable std::mutex m_mutex;
    std::deque<Request> m_requests;
    std::string m_message;
    std::string m_warning;
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_progress{0};
    std::atomic<int64_t> m_bytes{0};
    bool m_waitForPage = true;
    int m_stallTimeoutMs = 30000;
    int m_pageTimeoutMs = 60000;
    int64_t m_freeSpaceFloor = int64_t(256) * 1024 * 1024;
};

} // namespace captureengine
