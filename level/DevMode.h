#pragma once
// Development aids (keyboard shortcuts for level authors) sit behind this switch.
// Off in the shipped game; the bootstrap's debug flag turns it on with the log.
namespace loo {

class DevMode {
public:
    static bool Enabled();
    static void SetEnabled(bool on);
};

}  // namespace loo
