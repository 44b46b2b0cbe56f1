// Base of every persisted record: how typed values become preference entries and read back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Profile {
public:
    static constexpr std::string_view FIRST_TIME_TAG = "isFirstTime";

    virtual ~Profile() = default;

    // First run: assigns the record's defaults and writes every one of them.
    virtual void saveDefaultValue() = 0;
    // Later runs: reads every field back from its key.
    virtual void load() = 0;

    // A missing or unreadable entry reads as false, 0, 0.0 or empty text; only getBool logs the failure.
    bool getBool(std::string_view tag) const;
    void setBool(std::string_view tag, bool value) const;
    int32_t getInt(std::string_view tag) const;
    void setInt(std::string_view tag, int32_t value) const;
    float getFloat(std::string_view tag) const;
    void setFloat(std::string_view tag, float value) const;
    std::string getString(std::string_view tag) const;
    void setString(std::string_view tag, std::string_view value) const;

    static bool isFirstTime();
    static void saveFirstTime(bool isFirstTime);
    // The flag is there but holds no integer (text, a value past 32 bits, an unknown kind).
    static bool firstTimeFlagIsDamaged();
    // The store holds entries besides the flag: some progress has been written.
    static bool hasSavedProgress();

protected:
    Profile() = default;
    Profile(const Profile&) = default;
    Profile& operator=(const Profile&) = default;
};
