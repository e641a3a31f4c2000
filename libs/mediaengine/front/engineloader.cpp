/*
 * Loads the media engine module once and hands its engine to callers on any thread. A
 * mutex-guarded state goes from Idle to Loading to Ready or Failed. The first caller to find it
 * Idle loads on its own thread while later ones wait on the condition variable, and the ready
 * engine is also published in an atomic so later calls skip the lock. A background load may be
 * held until some caller waits for it. Failed lasts until retryEngineLoadFrom resets it to Idle.
 */
#include "engineloader.h"

#include "mediaengine/enginemodule.h"

#include <QDebug>
#include <QElapsedTimer>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace mediaengine::front {
namespace {

enum class State
{
    Idle,
    Loading,
    Ready,
    Failed
};

struct Loader
{
    std::mutex mutex;
    std::condition_variable changed;
    State state = State::Idle;
    // Set once the engine is ready, for the calls that follow to find it without the lock.
    std::atomic<bridge::Engine *> ready{nullptr};
    std::string failure;
    std::string modulePath;
    std::function<void(const std::string &)> onFailure;
    // Set by holdBackgroundLoadUntilNeeded: a background load does not open the module until a
    // caller waits for it or this is cleared.
    bool hold = false;
    // Counts the callers blocked in engine() right now, and a positive count releases a held
    // background load; waited counts every such wait and never goes down.
    int waiting = 0;
    int waited = 0;
    // Stays joinable from its start until the destructor joins it, so only one background thread
    // ever starts, even after a retry.
    std::thread background;

    ~Loader()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Lifting the hold lets a background thread parked in load go on, so the join below
            // can return.
            hold = false;
        }
        changed.notify_all();
        if (background.joinable())
            background.join();
    }
};

Loader &loader()
{
    static Loader instance;
    return instance;
}

// Beside the program, where both the build and the installation put it.
std::string defaultModulePath()
{
    if (const char *path = std::getenv("TC_MEDIAENGINE_MODULE"); path && *path)
        return path;
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string folder = length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
    // Keeps the text up to the last slash, so "/opt/app/bin/prog" gives "/opt/app/bin/"; with no
    // slash, npos + 1 wraps to 0 and only the module name remains.
    folder = folder.substr(0, folder.rfind('/') + 1);
    return folder + TC_MEDIAENGINE_MODULE_NAME;
}

bridge::Engine *openModule(const std::string &path, std::string *failure)
{
    // Never closed: objects, threads and callbacks of its libraries live as long as the process.
    void *handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *error = ::dlerror();
        *failure = error ? error : path + ": cannot be opened";
        return nullptr;
    }
    auto entry = reinterpret_cast<bridge::EntryFunction>(::dlsym(handle, bridge::kEntryName));
    if (!entry) {
        *failure = path + ": not the media engine module";
        return nullptr;
    }
    bridge::Engine *engine = entry(bridge::kBridgeVersion);
    if (!engine)
        *failure = path + ": belongs to another build of the program";
    return engine;
}

// Called with the lock held and the state Idle (or Loading, claimed for the background thread);
// returns with it held and the state settled.
void load(Loader &l, std::unique_lock<std::mutex> &lock, bool background)
{
    l.state = State::Loading;
    // A held load sleeps until engine() counts a waiter and notifies, or until the hold is lifted.
    if (background && l.hold)
        l.changed.wait(lock, [&l] { return l.waiting > 0 || !l.hold; });
    // Read under the lock because retryEngineLoadFrom writes it.
    const std::string path = l.modulePath.empty() ? defaultModulePath() : l.modulePath;
    // The module opens unlocked, and callers arriving meanwhile see Loading and wait.
    lock.unlock();

    QElapsedTimer timer;
    timer.start();
    std::string failure;
    bridge::Engine *engine = openModule(path, &failure);
    if (engine)
        qDebug("media engine = [%s] loaded in [%lld ms]", path.c_str(),
               static_cast<long long>(timer.elapsed()));
    else
        qWarning("media engine = [%s] not loaded: [%s]", path.c_str(), failure.c_str());

    lock.lock();
    l.state = engine ? State::Ready : State::Failed;
    l.failure = failure;
    // Release pairs with the acquire loads in engine() and loadedEngine(), so the lock-free
    // readers see a fully made engine.
    l.ready.store(engine, std::memory_order_release);
    // Copied and then called unlocked, on whichever thread did the load, so the handler may call
    // back into these functions without deadlocking.
    const auto onFailure = l.onFailure;
    lock.unlock();
    l.changed.notify_all();
    if (!engine && onFailure)
        onFailure(failure);
    lock.lock();
}

} // namespace

bridge::Engine *engine()
{
    Loader &l = loader();
    if (bridge::Engine *ready = l.ready.load(std::memory_order_acquire))
        return ready;
    std::unique_lock<std::mutex> lock(l.mutex);
    for (;;) {
        switch (l.state) {
        case State::Ready:
            // Relaxed suffices here because the pointer was stored under this same mutex.
            return l.ready.load(std::memory_order_relaxed);
        case State::Failed:
            return nullptr;
        case State::Loading:
            ++l.waiting;
            ++l.waited;
            l.changed.notify_all();
            l.changed.wait(lock, [&l] { return l.state != State::Loading; });
            --l.waiting;
            break;
        case State::Idle:
            // This thread claims the load and performs it; the next pass of the loop returns its
            // outcome.
            load(l, lock, false);
            break;
        }
    }
}

bridge::Engine *loadedEngine()
{
    return loader().ready.load(std::memory_order_acquire);
}

std::string loadFailure()
{
    Loader &l = loader();
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.failure;
}

void setLinkedEngine(bridge::Engine *engine)
{
    Loader &l = loader();
    std::lock_guard<std::mutex> lock(l.mutex);
    // From Ready, engine() returns this pointer without opening any module.
    l.state = State::Ready;
    l.ready.store(engine, std::memory_order_release);
}

} // namespace mediaengine::front

namespace mediaengine {

void loadEngineInBackground()
{
    front::Loader &l = front::loader();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (l.state != front::State::Idle || l.background.joinable())
        return;
    // Claimed before the thread runs: a call that comes first waits for this load instead of
    // starting its own.
    l.state = front::State::Loading;
    l.background = std::thread([&l] {
        std::unique_lock<std::mutex> threadLock(l.mutex);
        front::load(l, threadLock, true);
    });
}

bool engineLoaded()
{
    return front::loadedEngine() != nullptr;
}

void setEngineLoadFailureHandler(std::function<void(const std::string &)> handler)
{
    front::Loader &l = front::loader();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.onFailure = std::move(handler);
}

void holdBackgroundLoadUntilNeeded()
{
    front::Loader &l = front::loader();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.hold = true;
}

int callsThatWaitedForTheLoad()
{
    front::Loader &l = front::loader();
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.waited;
}

bool retryEngineLoadFrom(const std::string &modulePath)
{
    front::Loader &l = front::loader();
    std::lock_guard<std::mutex> lock(l.mutex);
    // A load under way or already done is not redone, and the false tells the caller nothing
    // changed.
    if (l.state == front::State::Ready || l.state == front::State::Loading)
        return false;
    l.state = front::State::Idle;
    l.failure.clear();
    // An empty path brings back the default place on the next load.
    l.modulePath = modulePath;
    return true;
}

} // namespace mediaengine
