#pragma once
#include "platform/Component.h"

// The sun-and-moon disc: turned a quarter degree per minute of the local time of day, so a full turn a day.
class SunMoon : public Component {
public:
    float currentD = 0.f;  // degrees turned from the disc's rotation at creation
    int sysHour = 0;
    int sysMinute = 0;
    int nowTime = 0;  // minutes since midnight

    // Reads the clock's local hour and minute.
    void UpdateNowTime();
    // The minutes since midnight of the hour and minute read.
    void GetNowTime();
    // The turn for those minutes.
    void CalculateDegrees();
    // Turns the disc to its rotation at creation plus currentD.
    void RotateSunMoon();

    void OnCreate() override;
    // Reads the clock every frame and turns the disc when the minute has changed.
    void OnFrame() override;

private:
    float startRotation = 0.f;
};
