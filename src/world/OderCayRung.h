// A scenery tree or bush around the farm that sets its own draw order once.
#pragma once

#include "platform/scene/Component.h"

namespace farm {

// On the trees and bushes outside the farm land. When it starts, the picture on its node takes
// the order round((40 - y) x 100), y its world y (an exact half to the even), so trees lower on
// the screen cover those behind them and the farm's structures sort among them by the same rule.
// Its layer is left as it is.
class OderCayRung : public Component {
public:
    // round((40 - y) x 100), an exact half going to the even neighbour.
    static int depthValue(float y);
    void start() override;
};

} // namespace farm
