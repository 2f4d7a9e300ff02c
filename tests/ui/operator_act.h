#pragma once
// The operator's click or key in hand, as a command of a window runs in the
// program: a window the command opens before it lets events in or speaks to
// the controller is the operator's, and takes every key pressed after it
// shows. A window shown with nothing of the operator's in hand is one the
// program raised by itself, which takes no press made before it could be
// seen.
#include "app/link/stopping_keys.h"

namespace qv::test {

class OperatorAct {
public:
    OperatorAct() : act_(EventSource::OperatorAct) {}

private:
    EventInHand act_;
};

// `act` done as the operator's click or key; what it gives.
template <class Act>
auto AsTheOperator(Act&& act) {
    const OperatorAct inHand;
    return act();
}

}  // namespace qv::test
