// Template registry and instantiation.
#include "platform/scene/Template.h"

namespace farm {

// Keeps builders in a map ordered by name, where adding a name again replaces its earlier builder,
// and runs a builder on a newly created node.
void TemplateRegistry::add(const std::string& name, Template builder) {
    builders_[name] = std::move(builder);
}

const Template* TemplateRegistry::get(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : builders_) out.push_back(name);
    return out;
}

Node& instantiate(Scene& scene, const Template& t, std::string name, Node* parent,
                  std::optional<Vec3> worldPosition) {
    Node& n = scene.create(std::move(name), parent);
    t(n);
    // Set after the builder has run, so this position wins over one the builder gave the node.
    if (worldPosition) n.setPosition(*worldPosition);
    return n;
}

} // namespace farm
