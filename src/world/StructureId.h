// What placement knows of the entity on a structure: the catalogue record it was bought as.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace farm {

// On every fruit tree, factory, pen and beehive template. A first placement charges, counts and
// reports the record `index` (CayLauNam.idCay, NhaMay.idNhaMay, ChuongVatNuoi.idvatnuoi; the
// beehive is animal 0); the shop sets it on a structure it has just made. The entity components
// themselves (the pen, the beehive, ...) live in the layers above the world and read their index
// from here when they start, so the world never depends on them.
class StructureId : public Component {
public:
    explicit StructureId(int i = 0, bool hive = false) : index(i), beehive(hive) {}
    int index = 0;
    // The pen template of animal 0 carries the beehive instead of a pen.
    bool beehive = false;
};

// Published on the engine's news when a bought structure's first place is confirmed (the
// purchase completes). A beehive starts looking for clover then.
struct StructureFirstPlaced {
    NodeRef structure;
};

} // namespace farm
