/*
 * Writes a fixed line to the log from each handler, so a wired event can be seen to fire.
 */
#include "wheel/WheelEvent.h"

#include "platform/Log.h"

namespace NorqFW {

void WheelEvent::TestEvent_1() { Norq::Log::Info("Test Event _1"); }
void WheelEvent::HitEvent_2500000() { Norq::Log::Info("Hit Event 2 500 000"); }
void WheelEvent::HitEvent_10000000() { Norq::Log::Info("Hit Event 10 000 000"); }
void WheelEvent::ResultEvent() { Norq::Log::Info("Result event"); }

}  // namespace NorqFW
