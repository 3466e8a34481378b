/*
 * Turns the disc by the clock: hour and minute become minutes since midnight, then degrees, then a
 * rotation added to the one found at creation. The steps read each other's results from the
 * fields, so their order matters.
 */
#include "core/SunMoon.h"

#include "platform/Calendar.h"
#include "platform/SceneObject.h"

void SunMoon::UpdateNowTime() {
    const DateTime now = Calendar::Now();
    sysHour = now.Hour();
    sysMinute = now.Minute();
}

void SunMoon::GetNowTime() { nowTime = sysHour * 60 + sysMinute; }

// A full day of 1440 minutes makes 360 degrees; 06:00 is 360 minutes, so 90 degrees.
void SunMoon::CalculateDegrees() { currentD = static_cast<float>(nowTime) * 0.25f; }

void SunMoon::RotateSunMoon() { object().SetLocalRotation(startRotation + currentD); }

void SunMoon::OnCreate() {
    startRotation = object().localRotation();
    UpdateNowTime();
    GetNowTime();
    CalculateDegrees();
    RotateSunMoon();
}

void SunMoon::OnFrame() {
    // The clock is read anew each frame; read only at creation the disc would never move.
    UpdateNowTime();
    const int minutes = sysMinute + sysHour * 60;
    if (minutes == nowTime) return;
    nowTime = minutes;
    CalculateDegrees();
    RotateSunMoon();
}
