/*
 * Sends pauses through one replaceable function and really sleeps while that function is empty, as
 * it is at the start.
 */
#include "ui/toolkit/Sleep.h"

#include <chrono>
#include <thread>
#include <utility>

namespace tovrel {

namespace {

// Built at the first call, so it is ready however early a pause comes.
SleepFunction& CurrentSleep() {
    static SleepFunction sleep;
    return sleep;
}

}  // namespace

void SleepMilliseconds(int milliseconds) {
    if (CurrentSleep()) {
        CurrentSleep()(milliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

SleepFunction ReplaceSleep(SleepFunction sleep) {
    return std::exchange(CurrentSleep(), std::move(sleep));
}

}  // namespace tovrel
