#pragma once

#include "engineloader.h"

#include <memory>
#include <mutex>
#include <type_traits>

namespace mediaengine::front {

// What a call answers when there is no engine to make it: failure, in each call's own terms.
template <class R> R failedValue()
{
    if constexpr (std::is_same_v<R, const char *>)
        return "";
    else if constexpr (std::is_same_v<R, JobFailure>)
        return JobFailure{JobFailure::Internal, {}, "the media engine could not be loaded: " + loadFailure()};
    else
        return R();
}

// The module's object behind a front object, made on first use by whichever thread comes first.
template <class Impl> class Lazy
{
public:
    template <class Make> Impl *get(Make make)
    {
        std::call_once(m_once, [&] {
            if (bridge::Engine *engine = front::engine())
                m_impl.reset(make(*engine));
        });
        return m_impl.get();
    }

private:
    std::once_flag m_once;
    std::unique_ptr<Impl> m_impl;
};

} // namespace mediaengine::front

// Defines Class::name as a call of the same name on the module's object (m_front->get()).
#define TC_FRONT_FORWARD(Class, qualifier, R, name, params, args)                                            \
    R Class::name params qualifier                                                                           \
    {                                                                                                        \
        if (auto *impl = m_front->get())                                                                     \
            return impl->name args;                                                                          \
        return mediaengine::front::failedValue<R>();                                                         \
    }
