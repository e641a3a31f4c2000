// The program's EnginePlayer and the window binding: the module's player is made on the first
// call that needs it. Until the module is loaded, the window binding and the screens are kept
// here and handed to it when it is; nothing of the window's own set-up waits for the module.
#include "mediaengine/engineplayer.h"

#include "frontcalls.h"
#include "mediaengine/enginemodule.h"
#include "mediaengine/rendertarget.h"

#include <algorithm>
#include <map>

namespace {

class TargetLink final : public mediaengine::bridge::RenderTarget
{
public:
    explicit TargetLink(EngineRenderTarget *target) : target(target) {}
    QSize size() const override { return target->engineTargetSize(); }
    void frameReady() override { target->engineFrameReady(); }
    bool draw(const QImage &frame, const QRect &where) override
    {
        return target->engineDrawFrame(frame, where);
    }

    EngineRenderTarget *target;
    void *handle = nullptr; // the module's registration, once it has one
};

// GUI thread only, as the players are.
struct Windows
{
    uint64_t bound = 0;
    bool handedOver = false;
    std::map<uint64_t, std::unique_ptr<TargetLink>> targets;
    std::vector<EnginePlayer *> players;
};

Windows &windows()
{
    static Windows instance;
    return instance;
}

// The module's engine for window calls (loading it first when `load`), with the binding and the
// screens handed over the first time.
mediaengine::bridge::Engine *windowEngine(bool load)
{
    mediaengine::bridge::Engine *engine =
        load ? mediaengine::front::engine() : mediaengine::front::loadedEngine();
    Windows &w = windows();
    if (engine && !w.handedOver) {
        w.handedOver = true;
        engine->setPlayerWindow(w.bound);
        for (auto &[windowId, link] : w.targets)
            link->handle = engine->registerTarget(windowId, link.get());
    }
    return engine;
}

void forget(Windows &w, std::map<uint64_t, std::unique_ptr<TargetLink>>::iterator it)
{
    if (it->second->handle)
        mediaengine::front::loadedEngine()->unregisterTarget(it->second->handle);
    w.targets.erase(it);
}

} // namespace

struct EnginePlayer::Front final : mediaengine::bridge::PlayerEvents
{
    void leavingWindow(uint64_t windowId) override
    {
        // A copy: an observer may remove itself.
        const std::vector<PlayerDestroyObserver *> copy = observers;
        for (PlayerDestroyObserver *observer : copy)
            observer->onPlayerLeavingWindow(windowId);
    }

    mediaengine::bridge::Player *get()
    {
        // Without a module this asks again each time, which costs nothing once the load failed.
        if (!impl) {
            if (mediaengine::bridge::Engine *engine = windowEngine(true))
                impl.reset(engine->createPlayer(this));
        }
        return impl.get();
    }

    std::vector<PlayerDestroyObserver *> observers;
    // Declared last: the module's player tells its observers while it goes.
    std::unique_ptr<mediaengine::bridge::Player> impl;
};

EnginePlayer::EnginePlayer() : m_front(std::make_unique<Front>())
{
    windows().players.push_back(this);
}

EnginePlayer::~EnginePlayer()
{
    Windows &w = windows();
    // The module's player leaves its window itself; one never made leaves it here.
    if (!m_front->impl && w.bound != 0)
        m_front->leavingWindow(w.bound);
    m_front->impl.reset();
    w.players.erase(std::remove(w.players.begin(), w.players.end(), this), w.players.end());
}

#define TC_FRONT_PLAYER_CALL(R, name, params, args) TC_FRONT_FORWARD(EnginePlayer, , R, name, params, args)
#define TC_FRONT_PLAYER_CONST_CALL(R, name, params, args)                                                    \
    TC_FRONT_FORWARD(EnginePlayer, const, R, name, params, args)
TC_ENGINE_PLAYER_CALLS(TC_FRONT_PLAYER_CALL, TC_FRONT_PLAYER_CONST_CALL)

uint64_t EnginePlayer::windowId()
{
    return windows().bound;
}

void EnginePlayer::setWindowId(uint64_t windowId)
{
    Windows &w = windows();
    const uint64_t old = w.bound;
    if (windowId == old)
        return;
    // The observers hear of it before the change, as the module's players tell theirs.
    if (mediaengine::bridge::Engine *engine = windowEngine(false))
        engine->setPlayerWindow(windowId);
    if (old != 0) {
        const std::vector<EnginePlayer *> players = w.players;
        for (EnginePlayer *player : players) {
            if (std::find(w.players.begin(), w.players.end(), player) != w.players.end() &&
                !player->m_front->impl)
                player->m_front->leavingWindow(old);
        }
    }
    w.bound = windowId;
}

void EnginePlayer::addDestroyObserver(PlayerDestroyObserver *observer)
{
    auto &observers = m_front->observers;
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void EnginePlayer::removeDestroyObserver(PlayerDestroyObserver *observer)
{
    auto &observers = m_front->observers;
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

uint64_t setEngineWindow(uint64_t windowId)
{
    const uint64_t previous = EnginePlayer::windowId();
    EnginePlayer::setWindowId(windowId);
    return previous;
}

bool refreshEngineWindow(uint64_t windowId)
{
    // Before the module there is no frame to repaint.
    if (windowId == 0 || windowId != windows().bound)
        return false;
    mediaengine::bridge::Engine *engine = windowEngine(false);
    return engine && engine->refreshWindow(windowId);
}

EngineRenderTarget::~EngineRenderTarget()
{
    unregisterEngineRenderTarget(this);
}

void registerEngineRenderTarget(uint64_t windowId, EngineRenderTarget *target)
{
    if (windowId == 0 || !target)
        return;
    Windows &w = windows();
    if (auto it = w.targets.find(windowId); it != w.targets.end())
        forget(w, it);
    auto link = std::make_unique<TargetLink>(target);
    if (w.handedOver)
        link->handle = mediaengine::front::loadedEngine()->registerTarget(windowId, link.get());
    w.targets.emplace(windowId, std::move(link));
}

void unregisterEngineRenderTarget(EngineRenderTarget *target)
{
    Windows &w = windows();
    for (auto it = w.targets.begin(); it != w.targets.end();) {
        auto next = std::next(it);
        if (it->second->target == target)
            forget(w, it);
        it = next;
    }
}

struct EnginePlayerFrontAccess
{
    static mediaengine::bridge::Player *impl(EnginePlayer &player) { return player.m_front->get(); }
};

QByteArray mediaengine::enginePlayerProperty(EnginePlayer &player, const char *name)
{
    mediaengine::bridge::Player *impl = EnginePlayerFrontAccess::impl(player);
    mediaengine::bridge::Engine *engine = mediaengine::front::loadedEngine();
    return impl && engine ? QByteArray::fromStdString(engine->playerProperty(impl, name)) : QByteArray();
}
