// The device's local date, time and language, real or set by a test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace farm {

// A local calendar moment, as the player's device shows it.
struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfYear = 1; // 1-366

    // Parses "YYYY-MM-DDTHH:MM:SS"; false when the text is not a valid moment.
    static bool parse(const std::string& text, LocalDateTime& out);
    std::string toString() const;
    // Seconds since 1970-01-01 00:00:00 of the same calendar, with no time zone involved.
    std::int64_t civilSeconds() const;
    static LocalDateTime fromCivilSeconds(std::int64_t s);
};

// Where the game reads the local date and time (its game clock is built from them) and the
// device language. The real clock asks the operating system; the fake one is set by tests and
// scenarios and moves on with game time, so day changes can be played through.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual LocalDateTime now() const = 0;
    // An ISO 639 language code such as "vi" or "en".
    virtual std::string language() const = 0;
    // The loop reports each frame's game time; only the fake clock uses it.
    virtual void advance(double /*seconds*/) {}
};

class SystemDeviceClock final : public DeviceClock {
public:
    // `language`: the device language as the platform layer found it; empty reads LANG/LC_ALL.
    explicit SystemDeviceClock(std::string language = {});
    LocalDateTime now() const override;
    std::string language() const override { return language_; }

private:
    std::string language_;
};

class FakeDeviceClock final : public DeviceClock {
public:
    explicit FakeDeviceClock(LocalDateTime start = {}, std::string language = "en");
    LocalDateTime now() const override;
    std::string language() const override { return language_; }
    void advance(double seconds) override { elapsed_ += seconds; }

    void set(const LocalDateTime& t);
    void setLanguage(std::string lang) { language_ = std::move(lang); }

private:
    std::int64_t base_ = 0; // civil seconds at the last set()
    double elapsed_ = 0;    // game seconds since then
    std::string language_;
};

} // namespace farm
