/*
 * Holds the one definition of the g_calls list and makes Probe's fields and operations reachable
 * by name through the type registry.
 */
#include "tests/engine/core/Probe.h"

namespace loo::test {

std::vector<std::string> g_calls;

void Probe::Bind(TypeBuilder<Probe>& b) {
    b.field("tag", &Probe::tag)
        .field("counter", &Probe::counter)
        .field("speed", &Probe::speed)
        .field("other", &Probe::other)
        .op("Bump", &Probe::Bump)
        .op("Add", &Probe::Add);
}

LOO_REGISTER(Probe)

}  // namespace loo::test
