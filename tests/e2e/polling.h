// Waiting for a condition of the outside world with a deadline instead of a fixed pause.
#pragma once

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

// Checks `condition` until it holds or `timeout` has passed; returns whether it held. Qt events are handled between
// checks, so the state of the processes the suite started stays current.
bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = 100ms);

// Waits until the steady clock reaches `moment`, handling Qt events meanwhile. For waits whose length is the very
// thing under test (a refresh that falls due only after its interval), where no condition can be observed earlier.
void WaitUntilMoment(std::chrono::steady_clock::time_point moment);

// A duration in seconds, for the figures of failure messages.
double Seconds(std::chrono::steady_clock::duration duration);
