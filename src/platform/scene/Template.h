// Templates: builder functions that make a node tree, instantiated under a parent.
#pragma once

#include "platform/scene/Scene.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace farm {

// A template builds its tree on a fresh node (`root`), adding children in the order the game
// addresses them and attaching components. Catalogue records name the template to use; the
// registry maps those names to builders and can build every template for the registry test.
using Template = std::function<void(Node& root)>;

class TemplateRegistry {
public:
    void add(const std::string& name, Template builder);
    bool has(const std::string& name) const { return builders_.count(name) != 0; }
    const Template* get(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Template> builders_;
};

// Makes a node called `name` under `parent`, builds the template on it, and places it at
// `worldPosition` if given (the world position is kept whatever the parent's frame).
Node& instantiate(Scene& scene, const Template& t, std::string name, Node* parent,
                  std::optional<Vec3> worldPosition = std::nullopt);

} // namespace farm
