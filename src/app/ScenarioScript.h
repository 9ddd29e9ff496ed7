// The scenario language: one command per line, parsed and checked before anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace farm {

// A place the pointer can go: a node (by name or child path), a world point or a point of the
// 1280 x 720 reference screen.
struct ScenarioTarget {
    enum class Kind { Node, World, Screen };
    Kind kind = Kind::Node;
    std::string path; // for Node
    float x = 0, y = 0;
    std::string text; // as written, for messages
};

struct ScenarioCommand {
    enum class Op {
        Start,
        Quit,
        Kill,
        Restart,
        Clock,
        Lang,
        Screen,
        Fresh,
        Wait,
        Frames,
        Tap,
        Press,
        Move,
        Release,
        Back,
        Open,
        Drag,
        Set,
        Delete,
        Dump,
        Expect,
        ExpectMissing,
        ExpectShown,
        ExpectHidden,
        ExpectAbsent,
        ExpectText,
        ExpectPicture,
        ExpectNotice,
        ExpectCamera,
        ExpectOver,
        ExpectOnScreen,
        ExpectSize,
        ExpectApart,
        Wheel,
        Shot,
        Video,
    };
    Op op = Op::Start;
    int line = 0;
    std::string source; // the line as written
    std::vector<ScenarioTarget> targets;
    std::string key;           // Set, Delete, Dump (prefix), Expect*, Shot (file), Lang, Start ("loading")
    std::string type;          // Set: int|float|string
    std::string value;         // Set, Expect, ExpectText, ExpectPicture, ExpectCamera; Clock: the moment;
                               // Video: the stand-in's setting, its words joined by spaces
    std::string compare;       // Expect: == != < <= > >=
    double number = 0;         // Wait seconds, Frames count, ExpectNotice id, Wheel notches
    int width = 0, height = 0; // Screen; ExpectSize (reference units)
};

struct ScenarioParseError {
    int line = 0;
    std::string source;
    std::string message;
};

// Parses a whole script; on the first malformed line returns the error instead.
struct ScenarioScript {
    std::vector<ScenarioCommand> commands;
    std::optional<ScenarioParseError> error;
    static ScenarioScript parse(const std::string& text);
};

} // namespace farm
