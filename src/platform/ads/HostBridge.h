// The host application around the game: methods of its current activity, called by name.
#pragma once

#include <string>
#include <vector>

namespace farm::ads {

// On Android the game runs inside an activity of the publisher's application, which owns the
// full-screen adverts, sharing and rating. The game calls its methods by a fixed name, with no
// arguments, and relies on no result: a method may be missing or fail, and the game goes on.
// `call` is a method returning nothing, `callText` one returning a text, `callBool` one returning
// a truth value. An implementation may throw when the host fails; callers (MyAdvertisement)
// ignore it.
class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual void call(const std::string& method) = 0;
    virtual std::string callText(const std::string& method) = 0;
    virtual bool callBool(const std::string& method) = 0;
};

// The host of desktop runs and tests: there is none, so nothing is shown; every call is recorded
// by method name in order, so a test can see what the game asked for. Texts read empty and truth
// values false, as from a host without the method.
class RecordingHostBridge : public HostBridge {
public:
    void call(const std::string& method) override;
    std::string callText(const std::string& method) override;
    bool callBool(const std::string& method) override;

    const std::vector<std::string>& calls() const { return calls_; }
    // How many times `method` was called.
    int count(const std::string& method) const;
    void clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

} // namespace farm::ads
