/*
 * Tells the engine which members of the test components a template can set, which are run-time
 * state, and which methods events can call. The lifecycle record shared by the lamps lives here
 * too.
 */
#include "tests/engine/template/TplParts.h"

namespace loo::test {

std::vector<std::string> g_life;

// Naming a state member in a template is a fault, as Bad/StateField shows with hits.
void TplLamp::Bind(TypeBuilder<TplLamp>& b) {
    b.field("tag", &TplLamp::tag).field("peer", &TplLamp::peer);
    b.state("hits", &TplLamp::hits).state("lit", &TplLamp::lit).state("total", &TplLamp::total);
    b.op("Hit", &TplLamp::Hit).op("Set", &TplLamp::Set).op("Add", &TplLamp::Add);
}

// The order matters: faults within a component are reported in it.
void TplSwitch::Bind(TypeBuilder<TplSwitch>& b) {
    b.field("count", &TplSwitch::count)
        .field("delay", &TplSwitch::delay)
        .field("label", &TplSwitch::label)
        .field("tint", &TplSwitch::tint)
        .field("mode", &TplSwitch::mode)
        .field("offset", &TplSwitch::offset)
        .field("target", &TplSwitch::target)
        .field("anchor", &TplSwitch::anchor)
        .field("lamp", &TplSwitch::lamp)
        .field("lamps", &TplSwitch::lamps)
        .field("sound", &TplSwitch::sound)
        .field("onPress", &TplSwitch::onPress)
        .field("onToggle", &TplSwitch::onToggle)
        .state("presses", &TplSwitch::presses);
    b.op("Press", &TplSwitch::Press);
}

LOO_REGISTER(TplLamp)
LOO_REGISTER(TplSwitch)
LOO_REGISTER(TplBase)

}  // namespace loo::test
