// The contact system: finds which contact areas touch each frame and raises enter and exit events.
#pragma once

#include "platform/contact/ContactArea.h"
#include "platform/contact/ContactGrid.h"
#include "platform/scene/Node.h"
#include "platform/scene/Types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace farm {

class Scene;

// What the last step looked at, for benchmarks and for tests that check the broad phase.
struct ContactStats {
    std::size_t areas = 0;      // areas that took part
    std::size_t moving = 0;     // of which moving
    std::size_t exactTests = 0; // pairs whose outlines were compared exactly
    std::size_t contacts = 0;   // pairs touching after the step
};

// The engine owns one and calls step() once per frame, after the scene's update. A step collects
// the ContactAreas that take part (node active in the hierarchy, area enabled and started), puts
// the static ones in a ContactGrid and tests every moving area against the static areas its box
// meets and against every other moving area; two static areas are never tested. Pairs that began
// touching get onContactEnter(other), pairs that stopped (apart, hidden, disabled, no longer
// moving on either side) get onContactExit(other), on every component of both nodes, enabled or
// not (a switched-off behaviour may want to wake on a touch).
//
// Order: all exits of a step, then all enters; within each, pairs by (lower node id, higher node
// id), and within a pair the node made first hears first. Node ids follow creation order, so a
// scenario replays the same events. Events are collected before any handler runs; a handler may
// destroy nodes, hide them or add areas: a node that is gone hears nothing more, an area added now
// takes part from its first step after start(), and a node never hears an exit whose enter it did
// not hear.
//
// A destroyed area leaves at once (ContactArea::onDestroy): each node it was touching hears the
// exit right then, while the departing node can still be read. Its own node hears nothing, since
// it is being torn down.
class ContactSystem {
public:
    ContactSystem();
    ~ContactSystem();
    ContactSystem(const ContactSystem&) = delete;
    ContactSystem& operator=(const ContactSystem&) = delete;

    // One frame of contacts. Throws std::logic_error when called from inside one of its own
    // handlers. Stepping a different scene from the last one forgets the old one first (clear()).
    void step(Scene& scene);

    // The nodes touching `node` now (as of the last step, minus those gone since), by node id.
    // Inside an enter handler it already holds the pair being announced.
    std::vector<Node*> touching(const Node& node) const;
    // Whether `b` is in touching(a).
    bool touches(const Node& a, const Node& b) const;
    // The areas of the last step that still take part and whose outline, where their node is now,
    // holds the world point; by node id. Areas made since the last step are not seen yet.
    std::vector<ContactArea*> areasAt(Vec2 worldPoint) const;

    // Forgets every contact and area without raising any event (a scene being replaced). The
    // next step raises enters again for whatever still touches.
    void clear();

    const ContactStats& stats() const { return stats_; }

private:
    friend class ContactArea;

    using PairKey = std::pair<NodeId, NodeId>; // lower id first

    struct Pair {
        Node* node[2];
        // Which side has heard the enter; only those hear the exit.
        bool heard[2] = {false, false};
    };

    // One area that took part in the last step.
    struct Entry {
        ContactArea* area; // nullptr once destroyed
        Node* node;
        NodeId id;
        ContactShape shape; // world outline at the step
    };

    struct Event {
        bool enter;
        PairKey key;
        Node* node[2];
        bool heard[2]; // exits only: who to tell
    };

    struct Found {
        PairKey key;
        Node* node[2];
        bool operator<(const Found& o) const { return key < o.key; }
    };

    void departing(ContactArea& area);
    void collect(Scene& scene);
    void findPairs();
    void dispatch();
    void deliverEnter(const PairKey& key, std::uint64_t generation);
    // Tells every component of `to` that `other` left, while `to` lives and no clear() came.
    void deliverExit(Node& to, Node& other, std::uint64_t generation);

    // Areas hold a weak reference to this token; it expires with the system or on clear().
    std::shared_ptr<ContactSystem*> token_;
    Scene* scene_ = nullptr;
    // The scene and its contact epoch at the last whole step (Scene::contactEpoch).
    std::weak_ptr<const void> seenScene_;
    std::uint64_t seenEpoch_ = 0;
    std::map<PairKey, Pair> pairs_;
    std::vector<Entry> entries_;
    std::uint64_t generation_ = 0; // bumped by clear() so a dispatch in progress stops
    bool stepping_ = false;
    ContactStats stats_;

    // Scratch kept between steps so a steady frame does not allocate.
    ContactGrid grid_;
    std::vector<GridBox> staticBoxes_;
    std::vector<std::uint32_t> staticEntry_; // grid box index -> entries_ index
    std::vector<std::uint32_t> movingEntry_;
    std::vector<std::uint32_t> candidates_;
    struct Walk {
        Node* node;
        Vec3 parentPosition, parentScale;
    };
    std::vector<Walk> walk_;
    std::vector<Found> found_;
    std::vector<Event> events_, enters_;
};

} // namespace farm
