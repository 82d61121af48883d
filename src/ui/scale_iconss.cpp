/*
 * Sets a fixed scale of 1.1 or 1.0, so repeated calls do not add up.
 */
#include "ui/scale_iconss.h"

#include "platform/object.h"

namespace kavren {

void ScaleIconss::scaleee() { object().layout.localScale = {1.1f, 1.1f, 1.0f}; }

void ScaleIconss::scaleeeOff() { object().layout.localScale = {1.0f, 1.0f, 1.0f}; }

}  // namespace kavren
