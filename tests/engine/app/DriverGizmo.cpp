/*
 * Makes the gizmo's members and methods reachable by name, so the driver can read its fields and
 * call its operations from a JSON line.
 */
#include "tests/engine/app/DriverGizmo.h"

namespace loo::test {

// Driver commands and the expected error texts use these strings, so a rename here must be matched
// in the tests.
void DriverGizmo::Bind(TypeBuilder<DriverGizmo>& b) {
    b.field("count", &DriverGizmo::count)
        .field("speed", &DriverGizmo::speed)
        .field("label", &DriverGizmo::label)
        .field("mode", &DriverGizmo::mode)
        .field("offset", &DriverGizmo::offset)
        .field("target", &DriverGizmo::target)
        .field("peer", &DriverGizmo::peer)
        .field("items", &DriverGizmo::items)
        .state("frames", &DriverGizmo::frames)
        .state("got", &DriverGizmo::got)
        .op("Bump", &DriverGizmo::Bump)
        .op("Add", &DriverGizmo::Add)
        .op("Half", &DriverGizmo::Half)
        .op("Greet", &DriverGizmo::Greet)
        .op("Flag", &DriverGizmo::Flag)
        .op("Aim", &DriverGizmo::Aim)
        .op("Pair", &DriverGizmo::Pair);
}

LOO_REGISTER(DriverGizmo)
LOO_REGISTER(DriverMarker)

}  // namespace loo::test
