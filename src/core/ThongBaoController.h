// The notice service: one short bilingual notice at a time, in the world or on the interface.
#pragma once

#include "core/NoticeTexts.h"
#include "core/Stacking.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/scene/Types.h"

#include <vector>

namespace farm {

class Engine;

// Every Part that refuses an action or reports a milestone shows a numbered notice through the one
// `instance`: ThongBao at a world point (over the pen that was tapped), ThongBaoCanvas in the middle
// of the interface. The text is the Vietnamese or English one of the notice table, chosen by the
// language flag when the notice appears. A notice lives one second; a new one replaces the one still
// shown, so at most one exists and only the newest is visible. Each shown notice is added to the
// record of shown notices its maker keeps (the farm screen's, which scenarios check), when it
// gave one. A number the table lacks shows nothing.
//
// Objects, all named for test scripts:
//   "ThongBaoController"  the controller's own interface element, stretched over the screen canvas
//                         it was created under (on the farm screen "GUINotice", which nothing
//                         hides); a nested screen canvas of order kScreenOrder, so interface
//                         notices draw above every panel.
//   "hieuUngTB"           a notice (either kind), whose children are:
//     0 "Text"            the notice's text label.
// A world notice is a world canvas at the scene root (layer "canvas", order kWorldOrder), an
// interface notice is a child of "ThongBaoController" with scale 1.
class ThongBaoController : public Component {
public:
    static ThongBaoController* instance;

    static constexpr const char* kControllerName = "ThongBaoController";
    static constexpr const char* kNoticeName = "hieuUngTB";
    static constexpr double kLifetime = 1.0;
    // Notices draw over whatever is beside them: a world notice over the seed icon and the
    // dragged tools, an interface notice over every panel (core/Stacking.h).
    static constexpr int kWorldOrder = stackPlace(StackLayer::WorldNotice).order;
    static constexpr int kScreenOrder = stackPlace(StackLayer::Notice).order;
    // Interface units per world unit of a world notice: its 540-unit backing is 6 world units wide.
    static constexpr float kWorldUnits = 90;
    static constexpr Vec2 kSize = {540, 120};

    // `shown`, when given, is the record every shown notice's number is added to, newest last; it
    // belongs to whoever made the controller and must outlive it.
    ThongBaoController(Engine& engine, NoticeTexts texts, std::vector<int>* shown = nullptr);

    // Makes the controller's element under `screenCanvas` (a node with a screen Canvas, or any
    // interface element under one) and puts the controller on it.
    static ThongBaoController& create(Engine& engine, Node& screenCanvas, NoticeTexts texts,
                                      std::vector<int>* shown = nullptr);

    // Notice `id` at world position (pos.x, pos.y, 0).
    void ThongBao(Vec2 pos, int id);
    // Notice `id` on the interface, in the middle of the controller's element.
    void ThongBaoCanvas(int id);

    // The notice template: builds child 0 "Text" and the backing on a notice's root.
    Template hieuUngTB = buildNotice;
    static void buildNotice(Node& root);

    // The notice shown now, or nullptr.
    Node* obj() const { return obj_.get(); }
    const NoticeTexts& tb() const { return tb_; }

    void awake() override;
    void onDestroy() override;
    ~ThongBaoController() override;

private:
    Node* show(int id, bool inWorld, Vec2 pos);

    Engine& engine_;
    NoticeTexts tb_;
    std::vector<int>* shown_;
    NodeRef obj_;
};

} // namespace farm
