/*
 * Switches catchesInput on the panel group beside it. Each wait carries the number of its shut and
 * opens nothing once a later Shut or Open has moved the count on.
 */
#include "screens/press_gate.h"

#include "platform/object.h"
#include "platform/panel_group.h"

namespace kavren {

void PressGate::Shut() {
    letIn(false);
    run(OpenLater(++shuts_));
}

void PressGate::Open() {
    ++shuts_;  // a wait still running opens nothing more
    letIn(true);
}

kq::Sequence PressGate::OpenLater(std::uint32_t shut) {
    co_await kq::seconds(seconds);
    if (shut == shuts_) letIn(true);
}

void PressGate::letIn(bool in) { object().get<kq::PanelGroup>()->catchesInput = in; }

}  // namespace kavren
