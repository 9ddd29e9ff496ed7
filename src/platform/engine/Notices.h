// Typed notices: news a lower layer announces and the layers above it subscribe to.
#pragma once

#include "platform/scene/Ref.h"

#include <cstddef>
#include <functional>
#include <map>
#include <typeindex>
#include <utility>
#include <vector>

namespace farm {

// A lower layer of the game cannot call up into the layers built on it (the economy into the
// daily quests, placement into the order board, a plot into the shop). It announces instead:
// `publish(SomeNotice{...})`, where the notice is a plain struct named for the news. A part above
// subscribes with its own node as the owner; the subscription ends when that node is destroyed
// (or its whole scene is replaced), so nothing outlives the panel or service that listened and
// nothing needs clearing by hand. Handlers run at once, in subscription order, on the main loop.
class Notices {
public:
    // `handler` receives every notice of type T published from now on, while `owner` lives.
    template <class T> void subscribe(Node& owner, std::function<void(const T&)> handler) {
        auto& list = handlers_[std::type_index(typeid(T))];
        list.push_back(
            {NodeRef(owner), [h = std::move(handler)](const void* n) { h(*static_cast<const T*>(n)); }});
    }

    // Hands `notice` to every live subscriber of its type; returns how many received it (so a
    // caller can fall back to its own behaviour when nobody listens).
    template <class T> int publish(const T& notice) {
        auto it = handlers_.find(std::type_index(typeid(T)));
        if (it == handlers_.end()) return 0;
        // A handler may subscribe or publish in turn: walk a copy, then drop the dead owners.
        const std::vector<Entry> list = it->second;
        int delivered = 0;
        for (const Entry& e : list)
            if (e.owner) {
                e.call(&notice);
                ++delivered;
            }
        auto& live = handlers_[std::type_index(typeid(T))];
        std::erase_if(live, [](const Entry& e) { return !e.owner; });
        return delivered;
    }

    // Live subscribers of notices of type T.
    template <class T> std::size_t subscribers() const {
        auto it = handlers_.find(std::type_index(typeid(T)));
        if (it == handlers_.end()) return 0;
        std::size_t n = 0;
        for (const Entry& e : it->second) n += e.owner ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        NodeRef owner;
        std::function<void(const void*)> call;
    };
    std::map<std::type_index, std::vector<Entry>> handlers_;
};

} // namespace farm
