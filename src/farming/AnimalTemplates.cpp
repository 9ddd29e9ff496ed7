// The pens' and the beehive's entities put on their structure templates.
#include "farming/ChuongVatNuoi.h"
#include "farming/ToOng.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "world/StructureId.h"

#include <algorithm>
#include <vector>

namespace farm {

// Wraps the template of each animal's pen so that a structure built from it also gets its
// behaviour component, a beehive one kind and other pens another.
void addAnimalsToTemplates(TemplateRegistry& templates, Engine& engine, const Catalogues& c) {
    std::vector<std::string> done;
    Engine* e = &engine;
    for (const VatNuoi& a : c.vn.data) {
        // Several animals may name the same pen, which should be wrapped once.
        if (std::find(done.begin(), done.end(), a.chuong) != done.end()) continue;
        const Template* t = templates.get(a.chuong);
        if (!t) continue;
        done.push_back(a.chuong);
        // A copy, because the wrapper is registered under the same name and must call the earlier
        // template, not itself.
        Template base = *t;
        templates.add(a.chuong, [base, e](Node& root) {
            base(root);
            const auto* id = root.get<StructureId>();
            if (id && id->beehive) {
                if (!root.get<ToOng>()) root.add<ToOng>(*e);
            } else if (!root.get<ChuongVatNuoi>()) {
                root.add<ChuongVatNuoi>(*e);
            }
        });
    }
    addBeeTemplate(templates);
}

} // namespace farm
