// TEMPORARY: the entity components placement reads, until the farming and production folders
// bring the real fruit tree, animal pen, beehive and factory. Those replace these classes.
#pragma once

#include "platform/scene/Component.h"

// The catalogue records of core/Catalogues.h already use the names CayLauNam and NhaMay, so the
// entity components live in their own namespace.
namespace farm::entities {

// Fruit tree: only the catalogue index that a first placement charges and counts.
class CayLauNam : public Component {
public:
    explicit CayLauNam(int id = 0) : idCay(id) {}
    int idCay = 0;
};

// Factory: only its catalogue index.
class NhaMay : public Component {
public:
    explicit NhaMay(int id = 0) : idNhaMay(id) {}
    int idNhaMay = 0;
};

// Animal pen: only the index of the animal it keeps.
class ChuongVatNuoi : public Component {
public:
    explicit ChuongVatNuoi(int id = 0) : idvatnuoi(id) {}
    int idvatnuoi = 0;
};

// Beehive: placing it first starts its honey; the beehive's own issue fills this in. Counts its
// calls so the placement's beehive branch can be checked meanwhile.
class ToOng : public Component {
public:
    void checkOnglayMat() { ++checks; }
    int checks = 0;
};

} // namespace farm::entities
