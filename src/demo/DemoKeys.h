// The saved keys of the demo scene, built in one place.
#pragma once

#include <string>

namespace farm::demo::keys {

inline std::string coin() {
    return "demo.coin";
}
inline std::string diamond() {
    return "demo.diamond";
}
inline std::string planted(int plot) {
    return "demo.planted" + std::to_string(plot);
}
inline std::string watered(int plot) {
    return "demo.watered" + std::to_string(plot);
}
// How many times the dragged corn has entered / left a plot (contact events made visible).
inline std::string touches(int plot) {
    return "demo.touches" + std::to_string(plot);
}
inline std::string leaves(int plot) {
    return "demo.leaves" + std::to_string(plot);
}
inline std::string longPresses() {
    return "demo.longpress";
}
inline std::string cameraX() {
    return "demo.camx";
}
inline std::string cameraY() {
    return "demo.camy";
}
inline std::string cameraSize() {
    return "demo.camsize";
}
inline std::string zoomSlider() {
    return "demo.zoom";
}

} // namespace farm::demo::keys
