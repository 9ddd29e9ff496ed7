// The fruit trees' entity put on their structure templates.
#include "core/Catalogues.h"
#include "farming/CayLauNam.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"

#include <algorithm>
#include <string>
#include <vector>

namespace farm::farming {

// Wraps the structure template of each catalogue tree under its own name, so building one runs the
// old steps, then puts a CayLauNam on the root.
void addTreesToTemplates(TemplateRegistry& templates, Engine& engine, const Catalogues& c) {
    std::vector<std::string> done;
    Engine* e = &engine;
    for (const farm::CayLauNam& tree : c.cln.data) {
        // Rows may share a Cay; wrapping it again would only nest one wrapper in another.
        if (std::find(done.begin(), done.end(), tree.Cay) != done.end()) continue;
        const Template* t = templates.get(tree.Cay);
        if (!t) continue;
        done.push_back(tree.Cay);
        // Held by value: the wrapper runs after this loop has ended.
        Template base = *t;
        templates.add(tree.Cay, [base, e](Node& root) {
            base(root);
            if (!root.get<CayLauNam>()) root.add<CayLauNam>(*e);
        });
    }
}

} // namespace farm::farming
